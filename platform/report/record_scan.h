#pragma once
// A run's walk over its table: key order (all records with a key, or only
// those of one key value), backwards or forwards, or record order. Each
// record is read whole into the thread's record buffer.
//
// Records come in pages, each read by a statement that runs to its end.
// Between batches the scan holds nothing of the table: pause() drops the
// rows read ahead, and the next read seeks past the last record taken (its
// key and position, or its position), so records that another station adds
// meanwhile beyond that point are read, and none is read twice. The page
// grows within a batch, starts the next batch at the size the last one
// took, and is larger while the table's quick scan is on.
#include "platform/store/file_manager.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::report {

class RecordScan {
public:
    // file: the table's file manager on this thread; not owned.
    static RecordScan keyOrder(store::FileManager& file, std::optional<std::int64_t> onlyKey,
                               store::Direction direction = store::Direction::Forward);
    static RecordScan recordOrder(store::FileManager& file);

    enum class Read { Record, End, Failed };
    // The next record into the record buffer. Failed: the file manager has
    // shown why.
    Read next();
    // Ends a batch.
    void pause();

private:
    enum class Kind { Key, Record };
    RecordScan(store::FileManager& file, Kind kind, std::optional<std::int64_t> onlyKey, store::Direction direction);
    bool refill();
    int smallestPage() const;
    int largestPage() const;

    store::FileManager* file_;  // not owned
    Kind kind_;
    std::optional<std::int64_t> onlyKey_;
    store::Direction direction_;
    store::KeyPoint last_;  // the last record taken, in key order
    store::Position lastPosition_ = 0;  // the last record taken, in record order
    std::vector<store::Row> rows_;
    std::size_t next_ = 0;
    bool exhausted_ = false;  // the last page read reached the end
    int pageSize_ = 1;        // records
    int takenInBatch_ = 0;
};

}  // namespace kv::report
