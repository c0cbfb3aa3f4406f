/*
 * Gives each test one store engine and hides the differences between engines behind raw SQL
 * helpers. A server engine gets a fresh database on the shared test server, which becomes the
 * program store, and destruction always returns to a FileStore. Every helper goes through raw,
 * which replaces "{t}" with the engine's name for the table. With files, each table is its own
 * SQLite file whose table is "records".
 */
#include "tests/store/store_under_test.h"

#include "platform/store/file_store.h"
#include "platform/store/server_table.h"
#include "platform/store/store.h"
#include "tests/store/station.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFile>

namespace kv::store::test {
namespace {

// Data files are resolved against the current directory, which the tests point at their temporary
// directory.
QString dataFile(const QString& table) { return QDir::current().absoluteFilePath(table + QStringLiteral(".sqlite")); }

QString serverName(const QString& table) { return QString::fromStdString(serverTableName(table)); }

}  // namespace

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::Files ? "SQLite" : "PostgreSQL";
}

// Builds a TestParamInfo with index 0 just to reuse the engine name.
void PrintTo(Engine engine, std::ostream* out) { *out << engineName({engine, 0}); }

StoreUnderTest::StoreUnderTest(Engine engine) : engine_(engine) {
    if (engine_ == Engine::Server) {
        connectionString_ = kv::test::TestServer::shared().newDatabase();
        setProgramStore(openStore(connectionString_));
    }
}

StoreUnderTest::~StoreUnderTest() { setProgramStore(std::make_unique<FileStore>()); }

// An empty result means success for both engines, which is what failWrites, allowWrites and damage
// check for.
QString StoreUnderTest::raw(const QString& table, const QString& sql) {
    if (engine_ == Engine::Files)
        return rawExec(dataFile(table), QString(sql).replace(QLatin1String("{t}"), QLatin1String("records")));
    return kv::test::TestServer::exec(connectionString_, QString(sql).replace(QLatin1String("{t}"), serverName(table)));
}

QString StoreUnderTest::dump(const QString& table) {
    if (!exists(table)) return QString();
    // On the server the hex is upper-cased so that it matches the upper-case output of SQLite's
    // hex().
    return raw(table, engine_ == Engine::Files ? QStringLiteral("SELECT pos, key, hex(data) FROM {t} ORDER BY pos")
                                               : QStringLiteral("SELECT pos, key, upper(encode(data, 'hex')) FROM {t} "
                                                                "ORDER BY pos"));
}

// Every trigger is named "fail", so a second failWrites on the same table needs an allowWrites in
// between; only the server function is created with OR REPLACE.
void StoreUnderTest::failWrites(const QString& table, const char* kind, std::optional<Position> position) {
    // The condition uses old.pos, so it fits the UPDATE and DELETE triggers that have an old row.
    const QString only = position ? QStringLiteral("old.pos = %1").arg(*position) : QString();
    QString sql;
    if (engine_ == Engine::Files)
        sql = QStringLiteral("CREATE TRIGGER fail BEFORE %1 ON {t} %2 BEGIN SELECT RAISE(ABORT, 'disk gone'); END")
                  .arg(QLatin1String(kind), only.isEmpty() ? QString() : QStringLiteral("WHEN ") + only);
    else
        sql = QStringLiteral(
                  "CREATE OR REPLACE FUNCTION kv_fail() RETURNS trigger LANGUAGE plpgsql AS "
                  "$$ BEGIN RAISE EXCEPTION 'disk gone'; END $$; "
                  "CREATE TRIGGER fail BEFORE %1 ON {t} FOR EACH ROW %2 EXECUTE FUNCTION kv_fail()")
                  .arg(QLatin1String(kind), only.isEmpty() ? QString() : QStringLiteral("WHEN (%1)").arg(only));
    EXPECT_EQ(raw(table, sql), QString());
}

void StoreUnderTest::allowWrites(const QString& table) {
    EXPECT_EQ(raw(table, engine_ == Engine::Files ? QStringLiteral("DROP TRIGGER fail")
                                                  : QStringLiteral("DROP TRIGGER fail ON {t}")),
              QString());
}

// A size below recordSize truncates the data, and a larger one pads it with zero bytes; with
// recordSize 16, a size of 10 keeps the first 10 bytes and a size of 20 appends 4 zero bytes.
void StoreUnderTest::damage(const QString& table, Position position, int size, int recordSize) {
    QString data;
    if (size < recordSize)
        data = QStringLiteral("substr(data, 1, %1)").arg(size);
    else if (engine_ == Engine::Files)
        data = QStringLiteral("data || zeroblob(%1)").arg(size - recordSize);
    else
        data = QStringLiteral("data || decode(repeat('00', %1), 'hex')").arg(size - recordSize);
    EXPECT_EQ(raw(table, QStringLiteral("UPDATE {t} SET data = %1 WHERE pos = %2").arg(data).arg(position)), QString());
}

bool StoreUnderTest::exists(const QString& table) {
    if (engine_ == Engine::Files) return QFile::exists(dataFile(table));
    // PostgreSQL prints the boolean as "t" or "f", so only the first letter is checked.
    return raw(table, QStringLiteral("SELECT to_regclass('{t}') IS NOT NULL")).startsWith(QLatin1Char('t'));
}

}  // namespace kv::store::test
