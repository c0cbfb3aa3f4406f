/*
 * Builds the engine-neutral reads on each engine's visitKeys and visitRecordOrder. visitKeyOrder
 * turns a point and an optional key into one visitKeys call, and the read methods copy every view
 * into a Row before its bytes go.
 */
#include "platform/store/table.h"

#include <cstring>

namespace kv::store {

void Table::copy(const RowView& view, Row& row) const {
    row.position = view.position;
    row.key = view.key;
    row.bytes.resize(view.size);
    if (view.size > 0) std::memcpy(row.bytes.data(), view.bytes, std::size_t(view.size));
    // Bytes are copied as stored; only their length decides damaged.
    row.damaged = view.size != recordSize_;
}

Visited Table::visitKeyOrder(KeyPoint from, Direction direction, int limit, std::optional<std::int64_t> onlyKey,
                             const RowVisit& visit) {
    const bool forward = direction == Direction::Forward;
    // Key 0 has no key order, and a point already past onlyKey has nothing of it left: forward
    // from key 9 with onlyKey 7 visits none.
    if (onlyKey && (*onlyKey == 0 || (forward ? from.key > *onlyKey : from.key < *onlyKey))) return {};
    // A point short of onlyKey moves to that key's edge, so visitKeys can keep to from's key:
    // forward from key 3 it becomes (7, 0).
    if (onlyKey && from.key != *onlyKey)
        from = forward ? KeyPoint{*onlyKey, 0} : KeyPoint{*onlyKey, KeyPoint::end().position};
    return visitKeys(from, direction, limit, onlyKey.has_value(), visit);
}

// Fills rows from the front, reusing the storage of the rows already there.
template <class Visit>
void Table::readInto(std::vector<Row>& rows, Visit visitAll) {
    std::size_t used = 0;
    visitAll([&](const RowView& view) {
        if (used == rows.size()) rows.emplace_back();
        copy(view, rows[used++]);
        return true;
    });
    rows.resize(used);
}

void Table::readKeyOrder(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                         std::optional<std::int64_t> onlyKey) {
    readInto(rows, [&](const RowVisit& visit) { visitKeyOrder(from, direction, limit, onlyKey, visit); });
}

void Table::readRecordOrder(Position after, int limit, std::vector<Row>& rows) {
    readInto(rows, [&](const RowVisit& visit) { visitRecordOrder(after, limit, visit); });
}

std::vector<Row> Table::rowsWithKey(std::int64_t key) {
    std::vector<Row> rows;
    readKeyOrder(KeyPoint::start(), Direction::Forward, std::numeric_limits<int>::max(), rows, key);
    return rows;
}

}  // namespace kv::store
