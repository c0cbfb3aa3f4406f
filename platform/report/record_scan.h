#pragma once
// A run's walk over its table: key order (all records with a key, or only
// those of one key value), backwards or forwards, or record order. Each
// record is read whole, straight into the thread's record buffer.
//
// A read ends its statement before it returns: between two reads the scan
// holds nothing of the table, and the next read seeks past the last record
// met (its key and position, or its position), so records that another
// station adds meanwhile beyond that point are read, and none is read
// twice. Records come in pages, each read by one statement; the page grows
// within a read, starts the next read at the size the last one took, and is
// larger while the table's quick scan is on.
#include "platform/store/file_manager.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace kv::report {

class RecordScan {
public:
    // file: the table's file manager on this thread; not owned.
    static RecordScan keyOrder(store::FileManager& file, std::optional<std::int64_t> onlyKey,
                               store::Direction direction = store::Direction::Forward);
    static RecordScan recordOrder(store::FileManager& file);

    enum class Read {
        Paused,  // take answered false
        End,     // no further record
        Failed,  // the file manager has shown why
    };
    // Puts the next records into the record buffer one by one and calls take
    // after each, until take answers false or the records run out. take
    // must wait for nothing and leave the buffer as it found it.
    Read read(const std::function<bool()>& take);

private:
    enum class Kind { Key, Record };
    RecordScan(store::FileManager& file, Kind kind, std::optional<std::int64_t> onlyKey, store::Direction direction);
    int smallestPage() const;
    int largestPage() const;

    store::FileManager* file_;  // not owned
    Kind kind_;
    std::optional<std::int64_t> onlyKey_;
    store::Direction direction_;
    store::KeyPoint last_;  // the last record met, in key order
    store::Position lastPosition_ = 0;  // the last record met, in record order
    int pageSize_ = 1;  // records
};

}  // namespace kv::report
