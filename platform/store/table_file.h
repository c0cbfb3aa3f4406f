#pragma once
// One keyed table in one SQLite file (the Table of the data files' store).
// A row per record: its position (an
// AUTOINCREMENT rowid, so a position is never given to another record), its
// key value, and the record's exact bytes. A partial index on the key leaves
// out key 0; key order is (key, position), record order is position. The
// file keeps the count of its records up to date itself, through triggers.
//
// A TableFile works on a schema of a connection: "main" for the file the
// connection opened, or the name under which the file is attached.
#include "platform/store/database.h"
#include "platform/store/table.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kv::store {

class TableFile : public Table {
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
    // Whether the file keeps its count of records exactly, as check() or
    // create() found it.
    bool keepsCount() const { return counted_; }
    // Counts the records once and makes the file keep the count exactly from
    // now on (kept_count.h), in a transaction of its own.
    void keepCount();

    Position insert(std::int64_t key, const char* bytes) override;
    // AUTOINCREMENT keeps the largest position ever stored.
    void restoreRows(const std::vector<Row>& rows) override;
    std::optional<Row> fetch(Position position) override;
    Visited visitRecordOrder(Position after, int limit, const RowVisit& visit) override;
    std::optional<KeyBounds> keyBounds() override;
    // The count the file keeps, even one an older version kept less
    // exactly; where it keeps none (a read-only file of a still older
    // version), counted by reading.
    std::int64_t count() override;
    // The count the file holds, even one an older version kept, beside the
    // records.
    RecordCounts recordCounts() override;
    void update(Position position, std::int64_t key, const char* bytes) override;
    void moveKey(Position position, std::int64_t key) override;
    void remove(Position position) override;
    void removeKey(std::int64_t key) override;
    void removeAll() override;
    // The write lock held for the whole write keeps the record as it is.
    bool otherHasKey(std::int64_t key, Position except) override;

protected:
    Visited visitKeys(KeyPoint from, Direction direction, int limit, bool sameKeyOnly, const RowVisit& visit) override;

private:
    Visited visitRows(std::string_view sql, std::initializer_list<std::int64_t> values, const RowVisit& visit);
    std::string inSchema(const std::string& definition) const;
    std::string countDefinitions() const;
    std::int64_t rowsOf(const char* table);

    Database& db_;
    std::string schema_;  // quoted, with its dot
    QString table_;
    bool counted_ = false;     // the file keeps its count exactly
    bool countKept_ = false;  // it holds a count, kept exactly or not
};

}  // namespace kv::store
