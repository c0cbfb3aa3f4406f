#pragma once
// One write to a table, with the other tables it reads or writes, in one
// transaction of the store over all of them, so that their commit is
// atomic. A table that was opened read-only refuses to be written before
// anything begins, naming itself and its reason.
#include "platform/store/file_manager.h"
#include "platform/store/store.h"

#include <memory>
#include <vector>

namespace kv::store {

// Another table taking part in a write.
struct JoinedFile {
    const FileManager* file;  // not owned; open
    bool written;             // false: only read
};

class WriteFrame {
public:
    // own must be open; so must every joined table. Without a transaction,
    // each statement is kept on its own. Throws StoreError with the reason
    // when the write cannot begin.
    WriteFrame(FileManager& own, const std::vector<JoinedFile>& joined, bool transaction = true);
    WriteFrame(const WriteFrame&) = delete;
    WriteFrame& operator=(const WriteFrame&) = delete;

    Table& own() { return scope_->own(); }
    // The table of joined[index].
    Table& joined(std::size_t index) { return scope_->joined(index); }
    void commit() { scope_->commit(); }

private:
    std::unique_ptr<WriteScope> scope_;
};

}  // namespace kv::store
