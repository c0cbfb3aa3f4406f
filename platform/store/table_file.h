#pragma once
// One keyed table in one SQLite file. A row per record: its position (an
// AUTOINCREMENT rowid, so a position is never given to another record), its
// key value, and the record's exact bytes. A partial index on the key leaves
// out key 0; key order is (key, position), record order is position. The
// file keeps the count of its records up to date itself, through triggers.
//
// A TableFile works on a schema of a connection: "main" for the file the
// connection opened, or the name under which the file is attached.
#include "platform/store/database.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kv::store {

// A record's position in its file; 0 means no record.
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

// Called for each record a read meets, while the read's statement runs:
// it must not wait for anything. Answers whether the read goes on.
using RowVisit = std::function<bool(const RowView&)>;

// The lowest and highest key value present (key 0 not counted).
struct KeyBounds {
    std::int64_t low = 0;
    std::int64_t high = 0;
};

class TableFile {
public:
    // table: the table's name, kept in the file; recordSize in bytes.
    TableFile(Database& db, const std::string& schema, const QString& table, int recordSize);

    // What a file holds, as found on opening it.
    enum class State { Empty, Ours, KeyInvalid };
    // Checks that the file is one of ours for this table and record size;
    // throws StoreError with a text for the user when it is not.
    State check();
    // Makes the tables and the key in an empty file (in one transaction);
    // a file that another connection has filled meanwhile is left alone.
    void create();
    // Drops and builds the key again.
    void rebuildKey();
    // Whether the file keeps its count of records, as check() or create()
    // found it.
    bool keepsCount() const { return counted_; }
    // Counts the records once and makes the file keep the count from now on.
    void keepCount();

    Position insert(std::int64_t key, const char* bytes);
    std::optional<Row> fetch(Position position);
    // Replaces rows by up to limit records strictly beyond from, in key
    // order (Forward) or its reverse, optionally only those whose key is
    // onlyKey. The rows' storage is reused from one page to the next.
    void readKeyOrder(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                      std::optional<std::int64_t> onlyKey = std::nullopt);
    // The records the reads above would put into rows, each handed to visit
    // as the statement meets it, until visit answers false.
    struct Visited {
        int rows = 0;          // records visited, the one that stopped the read included
        bool stopped = false;  // visit answered false
    };
    Visited visitKeyOrder(KeyPoint from, Direction direction, int limit, std::optional<std::int64_t> onlyKey,
                          const RowVisit& visit);
    Visited visitRecordOrder(Position after, int limit, const RowVisit& visit);
    std::optional<KeyBounds> keyBounds();
    // Records in the file: the count it keeps, or where it keeps none
    // (a read-only file of an older version), counted by reading.
    std::int64_t count();
    // Replaces rows by up to limit records after the position, in record order.
    void readRecordOrder(Position after, int limit, std::vector<Row>& rows);

    void update(Position position, std::int64_t key, const char* bytes);
    // Gives a record another key and leaves its bytes as they are.
    void moveKey(Position position, std::int64_t key);
    void remove(Position position);
    // Deletes every record whose key is key (never key 0).
    void removeKey(std::int64_t key);
    // Whether a record other than the one at except has this key.
    bool otherHasKey(std::int64_t key, Position except);
    // Whether any record has this key (never key 0).
    bool hasKey(std::int64_t key) { return otherHasKey(key, 0); }
    // Every record whose key is key, in key order.
    std::vector<Row> rowsWithKey(std::int64_t key);

    int recordSize() const { return recordSize_; }

private:
    Visited visitRows(std::string_view sql, std::initializer_list<std::int64_t> values, const RowVisit& visit);
    template <class Visit>
    void readInto(std::vector<Row>& rows, Visit visitAll);
    void copy(const RowView& view, Row& row) const;
    std::string inSchema(const char* definition) const;
    std::string countDefinitions() const;
    std::int64_t countRows();

    Database& db_;
    std::string schema_;  // quoted, with its dot
    QString table_;
    int recordSize_;
    bool counted_ = false;
};

}  // namespace kv::store
