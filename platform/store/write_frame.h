#pragma once
// One write to a table's data file, with the other data files it reads or
// writes attached to the same connection, in one transaction over all of
// them, so that the commit of several files is atomic. A file that was
// opened read-only refuses to be written before anything begins, naming
// itself and its reason.
#include "platform/store/file_manager.h"
#include "platform/store/table_file.h"
#include "platform/store/transaction.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv::store {

// Another table's file taking part in a write.
struct JoinedFile {
    const FileManager* file;  // not owned; open
    bool written;             // false: only read
};

class WriteFrame {
public:
    // own must be open; so must every joined file. Without a transaction,
    // each statement commits on its own. Throws StoreError with the reason
    // when the write cannot begin.
    WriteFrame(FileManager& own, const std::vector<JoinedFile>& joined, bool transaction = true);
    WriteFrame(const WriteFrame&) = delete;
    WriteFrame& operator=(const WriteFrame&) = delete;

    TableFile& own() { return own_; }
    // The table of joined[index].
    TableFile& joined(std::size_t index) { return *tables_[index]; }
    void commit();

private:
    TableFile& own_;
    // Declared in this order so that the transaction ends before the files
    // are detached.
    std::vector<std::unique_ptr<Attachment>> attachments_;
    std::vector<std::unique_ptr<TableFile>> tables_;
    std::optional<Transaction> transaction_;
};

}  // namespace kv::store
