#pragma once
// One keyed table of the record store, as one connection reaches it: the
// narrow interface every engine gives the managers. A record is its
// position (never given to another record), its key value and its exact
// bytes. Key order is (key, position) and holds no record whose key is 0;
// record order is position.
//
// Every operation runs one statement, or a few, to its end before it
// returns; failures are thrown as StoreError.
#include "platform/store/store_error.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace kv::store {

// A record's position in its table; 0 means no record.
using Position = std::int64_t;

// A place in key order, between records.
struct KeyPoint {
    std::int64_t key = 0;
    Position position = 0;

    // Before the first and after the last record.
    static constexpr KeyPoint start() {
        return {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<Position>::min()};
    }
    static constexpr KeyPoint end() {
        return {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<Position>::max()};
    }
    bool operator==(const KeyPoint&) const = default;
};

enum class Direction { Forward, Backward };

struct Row {
    Position position = 0;
    std::int64_t key = 0;
    QByteArray bytes;  // as stored
    // The stored bytes are not a record of the table (another length): the
    // row is known by its position and key alone.
    bool damaged = false;
};

// A record as a read meets it; the bytes stay valid only until the visit
// that is handed it returns.
struct RowView {
    Position position = 0;
    std::int64_t key = 0;
    const char* bytes = nullptr;
    int size = 0;  // bytes as stored
};

// Called for each record a read meets, while the read runs: it must not
// wait for anything. Answers whether the read goes on.
using RowVisit = std::function<bool(const RowView&)>;

struct Visited {
    int rows = 0;          // records visited, the one that stopped the read included
    bool stopped = false;  // the visit answered false
};

// The lowest and highest key value present (key 0 not counted).
struct KeyBounds {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

// The count of records a store keeps beside a table, and the records the
// table holds, both taken at one moment: they differ only where another
// program set the kept count wrong, or wrote past what keeps it.
struct RecordCounts {
    std::optional<std::int64_t> kept;  // none where the store keeps no count
    std::int64_t held = 0;
    bool operator==(const RecordCounts&) const = default;
};

class Table {
public:
    explicit Table(int recordSize) : recordSize_(recordSize) {}
    virtual ~Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    int recordSize() const { return recordSize_; }  // bytes

    virtual Position insert(std::int64_t key, const char* bytes) = 0;
    // Stores rows read from another table as they are: each at its position,
    // with its key and its bytes whatever their length, so that a copy keeps
    // a damaged record as it found it. No record of the table may hold those
    // positions; records inserted later get positions beyond them.
    virtual void restoreRows(const std::vector<Row>& rows) = 0;
    virtual std::optional<Row> fetch(Position position) = 0;
    // Visits up to limit records strictly beyond from, in key order
    // (Forward) or its reverse, optionally only those whose key is onlyKey,
    // until visit answers false.
    Visited visitKeyOrder(KeyPoint from, Direction direction, int limit, std::optional<std::int64_t> onlyKey,
                          const RowVisit& visit);
    // Visits up to limit records after the position, in record order.
    virtual Visited visitRecordOrder(Position after, int limit, const RowVisit& visit) = 0;
    virtual std::optional<KeyBounds> keyBounds() = 0;
    // Records in the table, as the store counts them without reading them
    // where it can.
    virtual std::int64_t count() = 0;
    // The kept count beside the records counted one by one.
    virtual RecordCounts recordCounts() = 0;

    virtual void update(Position position, std::int64_t key, const char* bytes) = 0;
    // Gives a record another key and leaves its bytes as they are.
    virtual void moveKey(Position position, std::int64_t key) = 0;
    virtual void remove(Position position) = 0;
    // Deletes every record whose key is key (never key 0).
    virtual void removeKey(std::int64_t key) = 0;
    // Deletes every record.
    virtual void removeAll() = 0;
    // Whether a record other than the one at except has this key (never
    // key 0). Inside a write, the store keeps that record from being
    // renumbered or deleted by another station until the write ends.
    virtual bool otherHasKey(std::int64_t key, Position except) = 0;

    // Replaces rows by the records visitKeyOrder (visitRecordOrder) meets;
    // the rows' storage is reused from one page to the next.
    void readKeyOrder(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                      std::optional<std::int64_t> onlyKey = std::nullopt);
    void readRecordOrder(Position after, int limit, std::vector<Row>& rows);
    // Whether any record has this key (never key 0).
    bool hasKey(std::int64_t key) { return otherHasKey(key, 0); }
    // Every record whose key is key, in key order.
    std::vector<Row> rowsWithKey(std::int64_t key);

protected:
    void copy(const RowView& view, Row& row) const;
    // Visits up to limit records strictly beyond from in key order (or its
    // reverse), none whose key is 0; with sameKeyOnly, only those of from's key.
    virtual Visited visitKeys(KeyPoint from, Direction direction, int limit, bool sameKeyOnly,
                              const RowVisit& visit) = 0;

private:
    template <class Visit>
    void readInto(std::vector<Row>& rows, Visit visitAll);

    int recordSize_;  // bytes
};

}  // namespace kv::store
