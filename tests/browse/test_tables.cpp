/*
 * Builds the tables the list tests read through a row source. MemoryTable keeps rows in a vector
 * and answers a read by filtering and sorting them on (key, position). FileTable writes the same
 * 8-byte records into a data file through a file manager and its relation manager. CountingSource
 * wraps any source and totals the rows its reads hand back. makeTable picks a table by TableKind,
 * and kindName labels the kind in test output.
 */
#include "tests/browse/test_tables.h"

#include "platform/text/value_ref.h"

#include <algorithm>
#include <tuple>

namespace kv::browse::test {

using store::Direction;
using store::KeyPoint;
using store::Outcome;
using store::Position;
using store::Row;

char tagOf(const Row& row) { return row.bytes.at(kTagOffset); }

std::vector<Position> TestTable::fill(const std::vector<std::int64_t>& keys) {
    std::vector<Position> positions;
    char tag = 'a';
    // Tags follow the order of keys, not their values: keys {7, 3} give tags 'a' and 'b', and the
    // positions come back in that same order.
    for (std::int64_t key : keys) positions.push_back(add(key, tag++));
    return positions;
}

Position MemoryTable::add(std::int64_t key, char tag) {
    QByteArray bytes(kRecordSize, '\0');
    bytes[kTagOffset] = tag;
    // Positions start at 1 and only grow, so a position freed by remove is never handed out again.
    rows_.push_back({++lastPosition_, key, bytes});
    return lastPosition_;
}

void MemoryTable::remove(Position position) {
    // An unknown position matches nothing and leaves the rows as they were.
    std::erase_if(rows_, [position](const Row& row) { return row.position == position; });
}

Outcome MemoryTable::read(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                          std::optional<std::int64_t> onlyKey) {
    // With failing set, rows is left untouched, so tests can drive the list's error path.
    if (failing) return Outcome::Failed;
    const bool forward = direction == Direction::Forward;
    // Comparing (key, position) tuples orders by key and breaks ties by position, and the start
    // point itself is excluded: with rows (5,1), (5,2) and (7,3), a forward read from (5,1) gives
    // (5,2) then (7,3).
    const auto point = [](const Row& row) { return std::tuple(row.key, row.position); };
    const auto fromPoint = std::tuple(from.key, from.position);
    std::vector<Row> found;
    for (const Row& row : rows_) {
        // Rows with key 0 are never returned, and onlyKey narrows the read to a single key.
        if (row.key == 0 || (onlyKey && row.key != *onlyKey)) continue;
        if (forward ? point(row) > fromPoint : point(row) < fromPoint) found.push_back(row);
    }
    // A backward read is sorted in descending order, so the row nearest the start point comes
    // first in both directions.
    std::sort(found.begin(), found.end(), [&](const Row& a, const Row& b) {
        return forward ? point(a) < point(b) : point(a) > point(b);
    });
    // Truncating after the sort keeps the limit rows nearest the start point.
    if (int(found.size()) > limit) found.resize(std::size_t(limit));
    rows = std::move(found);
    return Outcome::Done;
}

Outcome MemoryTable::bounds(std::optional<store::KeyBounds>& bounds) {
    if (failing) return Outcome::Failed;
    // A table that is empty, or holds only key-0 rows, answers Done with no bounds.
    bounds.reset();
    for (const Row& row : rows_) {
        if (row.key == 0) continue;
        // The first counted row seeds both ends: keys 7, 3 and 9 give low 3 and high 9.
        if (!bounds) bounds = store::KeyBounds{row.key, row.key};
        bounds->low = std::min(bounds->low, row.key);
        bounds->high = std::max(bounds->high, row.key);
    }
    return Outcome::Done;
}

FileTable::FileTable() {
    // The file's buffer is record itself, so add must fill record before INSERT.
    file.INIT(QStringLiteral("PAGES"), errors_);
    file.setName(QStringLiteral("pages"));
    file.setBuffer(record.data(), kRecordSize);
    file.setCreate(true);
    file.ADDKEY(kKeyField, QStringLiteral("pages:k1"));
    relation.INIT(file, true);
    relation.OPEN();
}

FileTable::~FileTable() {
    relation.CLOSE();
    relation.KILL();
    file.KILL();
}

Position FileTable::add(std::int64_t key, char tag) {
    record.fill('\0');
    // The key goes in as a decimal ValueRef over the 4-byte field at offset 0.
    text::ValueRef{text::ValueKind::Decimal, kKeyField.width, record.data() + kKeyField.offset}.setNumber(key);
    record[kTagOffset] = tag;
    file.INSERT();
    return file.position();
}

void FileTable::remove(Position position) {
    // The record is fetched by position first, because the relation deletes the one currently
    // fetched.
    file.fetchPosition(position);
    relation.DELETE(false);
}

Outcome CountingSource::read(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                             std::optional<std::int64_t> onlyKey) {
    const Outcome outcome = inner_.read(from, direction, limit, rows, onlyKey);
    // The count adds the size of rows after the inner read, whatever its outcome.
    rowsHanded += int(rows.size());
    return outcome;
}

std::unique_ptr<TestTable> makeTable(TableKind kind) {
    // Any kind other than Memory gives a FileTable.
    if (kind == TableKind::Memory) return std::make_unique<MemoryTable>();
    return std::make_unique<FileTable>();
}

std::string kindName(TableKind kind) { return kind == TableKind::Memory ? "Memory" : "File"; }

}  // namespace kv::browse::test
