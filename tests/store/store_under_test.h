#pragma once
// The store a test of the managers runs on, for the tests that hold for
// both engines: the data files of the test's current folder (SQLite), or a
// new database of the test program's own server (PostgreSQL). While it
// lives it is the program's store; the data files' store comes back after.
//
// Beside the managers it reaches the tables as another program would: the
// rows as they are, and statements written once for both engines, with {t}
// for the table's name there.
#include "platform/store/table.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace kv::store::test {

enum class Engine { Files, Server };

// "SQLite", "PostgreSQL": the names the tests carry.
std::string engineName(const ::testing::TestParamInfo<Engine>& info);
// Shows the engine by its name where a test names its parameter.
void PrintTo(Engine engine, std::ostream* out);

class StoreUnderTest {
public:
    explicit StoreUnderTest(Engine engine);
    ~StoreUnderTest();
    StoreUnderTest(const StoreUnderTest&) = delete;
    StoreUnderTest& operator=(const StoreUnderTest&) = delete;

    Engine engine() const { return engine_; }
    // The server's connection string; empty for the data files.
    const QString& connectionString() const { return connectionString_; }

    // Every row of a table, in record order: "pos key HEX" lines; empty
    // when there are none or the table is missing.
    QString dump(const QString& table);
    // Runs a statement on a table: its rows, a line each with the values
    // separated by spaces, or the error text.
    QString raw(const QString& table, const QString& sql);
    // From now on the table's writes of a kind ("UPDATE", "DELETE"), of the
    // record at position where one is given, fail with the reason "disk
    // gone"; allowWrites() ends it.
    void failWrites(const QString& table, const char* kind, std::optional<Position> position = std::nullopt);
    void allowWrites(const QString& table);
    // Gives the stored record at position another length: cut short, or
    // with zero bytes added.
    void damage(const QString& table, Position position, int size, int recordSize);
    // Whether the table has been made.
    bool exists(const QString& table);

private:
    Engine engine_;
    QString connectionString_;
};

}  // namespace kv::store::test
