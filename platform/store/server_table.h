#pragma once
// One keyed table in the database server (the Table of the server's store):
// a row per record with its position (an identity column, never given to
// another record), its key value and the record's exact bytes. A partial
// index on (key, position) leaves out key 0. The count of records is kept
// by the table's triggers in kvendar_tables.
//
// Inside a write (locking), a record read to be changed is locked for the
// write, and a record whose number another record relies on is locked
// against renumbering and deleting by other stations, until the write ends.
#include "platform/store/server_connection.h"
#include "platform/store/table.h"

#include <QString>
#include <initializer_list>
#include <string>

namespace kv::store {

// The server's name of a table: its name in lower case ("FORMA1": forma1).
std::string serverTableName(const QString& table);

class ServerTable : public Table {
public:
    // connection: not owned, outlives this.
    ServerTable(ServerConnection& connection, const QString& table, int recordSize, bool locking);

    Position insert(std::int64_t key, const char* bytes) override;
    // Up to 500 rows a statement. The count of records changes once per
    // statement, and one transaction that changed its row once per record
    // would slow down with every record it wrote. The positions' sequence is
    // moved beyond the rows', never back.
    void restoreRows(const std::vector<Row>& rows) override;
    std::optional<Row> fetch(Position position) override;
    Visited visitRecordOrder(Position after, int limit, const RowVisit& visit) override;
    std::optional<KeyBounds> keyBounds() override;
    std::int64_t count() override;
    RecordCounts recordCounts() override;
    void update(Position position, std::int64_t key, const char* bytes) override;
    void moveKey(Position position, std::int64_t key) override;
    void remove(Position position) override;
    void removeKey(std::int64_t key) override;
    void removeAll() override;
    bool otherHasKey(std::int64_t key, Position except) override;

protected:
    Visited visitKeys(KeyPoint from, Direction direction, int limit, bool sameKeyOnly, const RowVisit& visit) override;

private:
    Visited visitRows(const std::string& sql, std::initializer_list<ServerParam> params, const RowVisit& visit);

    ServerConnection& connection_;
    QString table_;     // as the program names it
    std::string name_;  // as the server does
    bool locking_;
};

}  // namespace kv::store
