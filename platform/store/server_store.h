#pragma once
// The database server's store (PostgreSQL): both tables in one database,
// each table of each logical thread on a connection of its own. A write
// over several tables runs on the writing table's connection, in one
// transaction of the server.
//
// The database carries its schema's version (kvendar_schema) and, for each
// table, its name, record size and count of records (kvendar_tables). The
// schema is made at the first use, by whichever station comes first; a
// database of a newer version is opened for reading only.
#include "platform/store/server_connection.h"
#include "platform/store/server_table.h"
#include "platform/store/store.h"

#include <QString>
#include <memory>

namespace kv::store {

// The version of the schema this program makes and writes.
inline constexpr int kServerSchemaVersion = 1;

class ServerStore : public Store {
public:
    // connectionString: libpq's ("host=... dbname=... user=...", or "postgresql://...").
    explicit ServerStore(QString connectionString) : connectionString_(std::move(connectionString)) {}

    Opening open(const TableSpec& spec, Access access, int busyLimitMs) override;
    void create(const TableSpec& spec) override;

private:
    QString connectionString_;
};

// A table of the server opened on its own connection.
class OpenServerTable : public OpenTable {
public:
    OpenServerTable(std::unique_ptr<ServerConnection> connection, const TableSpec& spec);

    ServerTable& table() override { return table_; }
    QString place() const override;
    void rebuildKey() override;
    void repairCount() override;
    std::unique_ptr<WriteScope> beginWrite(const std::vector<JoinedTable>& joined, bool transaction) override;

    ServerConnection& connection() { return *connection_; }
    const TableSpec& spec() const { return spec_; }

private:
    std::unique_ptr<ServerConnection> connection_;
    TableSpec spec_;
    ServerTable table_;  // on connection_, not locking
};

}  // namespace kv::store
