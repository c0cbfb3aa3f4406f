#pragma once
// Where a list reads its rows from: one table in key order, a page at a
// time, as the record store hands them out. A failure has been shown to the
// user by the time a read returns.
#include "platform/store/file_manager.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::browse {

class RowSource {
public:
    virtual ~RowSource() = default;
    // Up to limit rows strictly beyond from in key order (Forward) or its
    // reverse (Backward), only those whose key is onlyKey when given. A row
    // whose key is 0 is never listed; onlyKey 0 lists nothing.
    virtual store::Outcome read(store::KeyPoint from, store::Direction direction, int limit,
                                std::vector<store::Row>& rows, std::optional<std::int64_t> onlyKey) = 0;
    // The lowest and highest key values; nullopt when no row has a key.
    virtual store::Outcome bounds(std::optional<store::KeyBounds>& bounds) = 0;
};

// The rows of a table through its file manager.
class FileRowSource : public RowSource {
public:
    // file is not owned and must outlive the source.
    explicit FileRowSource(store::FileManager& file) : file_(file) {}

    // A damaged record is listed too, so that it can be deleted.
    store::Outcome read(store::KeyPoint from, store::Direction direction, int limit, std::vector<store::Row>& rows,
                        std::optional<std::int64_t> onlyKey) override {
        return file_.readKeyOrder(from, direction, limit, rows, onlyKey, store::DamagedRecords::List);
    }
    store::Outcome bounds(std::optional<store::KeyBounds>& bounds) override { return file_.keyBounds(bounds); }

private:
    store::FileManager& file_;
};

}  // namespace kv::browse
