/*
 * Builds and inspects the tables the data tool tests work on, kept either as one SQLite file per
 * table in a folder or as tables in a test server database. Records are written through the
 * program's own store: openToWrite opens the table, then one write restores rows at their
 * positions. Everything read back or tampered with goes through runSql, which swaps {t} for the
 * table's name there: the lowercased table name on the server, or the fixed table records inside a
 * table's own file. Checks use EXPECT, so a failed step is reported without ending the test.
 */
#include "tests/data_tool/office_data.h"

#include "data/table_layouts.h"
#include "platform/store/store.h"
#include "tests/store/station.h"
#include "tests/support/test_server.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kv::datatool::test {
namespace {

// Deterministic bytes: byte i is (seed * 31 + i) mod 256, so seed 2 starts 62, 63, 64, and any
// size of 256 or more holds every byte value.
QByteArray pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((seed * 31 + i) % 256);
    return bytes;
}

// The i-th record's position, every tenth one left free.
std::int64_t positionOf(int i) { return i + 1 + i / 9; }

// Each table is its own file in the folder, named after the table: FORMA1 in a folder becomes
// FORMA1.sqlite there.
QString dataFile(const Place& place, const QString& table) {
    return QDir(place.name).absoluteFilePath(table + QStringLiteral(".sqlite"));
}

bool exists(const Place& place, const QString& table) {
    if (!place.server) return QFile::exists(dataFile(place, table));
    // On the server to_regclass gives NULL for an unknown name, and the boolean result comes back
    // as a line starting with t for true.
    return runSql(place, table, QStringLiteral("SELECT to_regclass('{t}') IS NOT NULL")).startsWith(QLatin1Char('t'));
}

QString rows(const Place& place, const QString& table, const QString& where, const QString& order) {
    // Checked first, so a missing table reads as a fixed line rather than an engine's error text.
    if (!exists(place, table)) return QStringLiteral("(no table)");
    // The server's encode gives lowercase hex, so it is raised to upper case to read the same as
    // SQLite's hex() and let two places be compared line for line.
    const QString hex = place.server ? QStringLiteral("upper(encode(data, 'hex'))") : QStringLiteral("hex(data)");
    return runSql(place, table, QStringLiteral("SELECT pos, key, %1 FROM {t} %2 ORDER BY %3").arg(hex, where, order));
}

// The table of the layout at place, opened for writing; made where missing.
std::unique_ptr<store::OpenTable> openToWrite(const Place& place, const RecordLayout& layout) {
    const std::unique_ptr<store::Store> office = store::openStore(place.name);
    const store::TableSpec spec{layout.tableName(), layout.size()};
    store::Opening opening = office->open(spec, store::Access::ReadWrite, store::kBusyLimitMs);
    // A table never made is created and opened a second time; any other failure falls through to
    // the check below.
    if (opening.state == store::Opening::State::Missing) {
        office->create(spec);
        opening = office->open(spec, store::Access::ReadWrite, store::kBusyLimitMs);
    }
    EXPECT_EQ(opening.state, store::Opening::State::Opened) << opening.reason.toStdString();
    // EXPECT_EQ only records a failure, so without a table the helper throws rather than hand a
    // null table to callers that use it at once.
    if (!opening.table) throw std::runtime_error(opening.reason.toStdString());
    return std::move(opening.table);
}

}  // namespace

QString runSql(const Place& place, const QString& table, const QString& sql) {
    // Copied because QString::replace changes the string in place and sql is const.
    QString statement = sql;
    if (place.server)
        return kv::test::TestServer::exec(place.name, statement.replace(QLatin1String("{t}"), table.toLower()));
    // In a folder, a table's rows sit in a table named records inside that table's own file.
    return store::test::rawExec(dataFile(place, table),
                                statement.replace(QLatin1String("{t}"), QLatin1String("records")));
}

void setKeptCount(const Place& place, const QString& table, std::int64_t count) {
    // The server keeps one count row per table in kvendar_tables; a table's file keeps its single
    // count in record_count.n. An empty answer means the update ran without error text.
    const QString sql =
        place.server ? QStringLiteral("UPDATE kvendar_tables SET record_count = %1 WHERE table_name = '%2'").arg(count).arg(table)
                     : QStringLiteral("UPDATE record_count SET n = %1").arg(count);
    EXPECT_EQ(runSql(place, table, sql), QString());
}

Place newFolder(const QString& parent, const QString& name) {
    EXPECT_TRUE(QDir(parent).mkpath(name));
    // The folder's absolute path, marked as not a server.
    return {QDir(parent).absoluteFilePath(name), false};
}

Place newDatabase() { return {kv::test::TestServer::shared().newDatabase(), true}; }

OfficeData officeData(int certificates, int animals, bool damaged) {
    const int certificateSize = forma1Layout().size();
    const int animalSize = animLayout().size();
    OfficeData data;
    for (int i = 0; i < certificates; ++i) {
        int size = certificateSize;
        // With few records these cases overlap and the later one wins: for 1 certificate, index 0
        // is certificates / 4, certificates / 2 and the last, so it is stored empty. Otherwise the
        // sizes 100, layout size + 74 and 0 give a short, a long and an empty record.
        if (damaged && i == certificates / 4) size = 100;
        if (damaged && i == certificates / 2) size = certificateSize + 74;
        if (damaged && i == certificates - 1) size = 0;
        // Key 0 for every seventh record from index 3; otherwise 1000 plus (i * 37) mod 13, so
        // keys repeat within 1000..1012 out of order: i = 0, 1, 2 give 1000, 1011, 1009.
        data.certificates.push_back({positionOf(i), i % 7 == 3 ? 0 : 1000 + (i * 37) % 13, pattern(size, i)});
    }
    for (int i = 0; i < animals; ++i) {
        // When damaged, only the animal at index animals / 3 is stored 50 bytes long. Seeds start
        // at 7, so an animal's bytes differ from those of the certificate at the same index.
        const int size = damaged && i == animals / 3 ? 50 : animalSize;
        // Key 0 at indexes 7, 57, 107 and so on; otherwise 1000 plus (i * 11) mod 13.
        data.animals.push_back({positionOf(i), i % 50 == 7 ? 0 : 1000 + (i * 11) % 13, pattern(size, i + 7)});
    }
    return data;
}

void storeRecords(const Place& place, const OfficeData& data) {
    const auto put = [&](const RecordLayout& layout, const std::vector<StoredRecord>& records) {
        const std::unique_ptr<store::OpenTable> opened = openToWrite(place, layout);
        std::vector<store::Row> rows;
        // Each record becomes a row carrying its own position, key and bytes.
        for (const StoredRecord& record : records) rows.push_back({record.position, record.key, record.bytes});
        auto write = opened->beginWrite({}, true);
        write->own().restoreRows(rows);
        write->commit();
    };
    // Both tables go through the same steps, certificates first.
    put(forma1Layout(), data.certificates);
    put(animLayout(), data.animals);
}

std::int64_t storeCertificate(const Place& place) {
    // Key 4711 and a record of spaces the layout's size; the position is the one the table's own
    // insert picks.
    return openToWrite(place, forma1Layout())->table().insert(4711, QByteArray(forma1Layout().size(), ' ').constData());
}

QString recordOrder(const Place& place, const QString& table) {
    return rows(place, table, QString(), QStringLiteral("pos"));
}

QString keyOrder(const Place& place, const QString& table) {
    // Key 0 marks a record without a number, so it is left out; pos breaks ties between repeated
    // keys so the order is fixed.
    return rows(place, table, QStringLiteral("WHERE key <> 0"), QStringLiteral("key, pos"));
}

QString everything(const Place& place) {
    QString text;
    // For each table, a record-order block and then a key-order block, each headed by the table's
    // name, so two places compare as one string.
    for (const QString& table : {QStringLiteral("FORMA1"), QStringLiteral("ANIM")})
        text += table + QStringLiteral(" in record order:\n") + recordOrder(place, table) + table +
                QStringLiteral(" in key order:\n") + keyOrder(place, table);
    return text;
}

void dropKey(const Place& place, const QString& table) {
    // The key's index is named after the lowercased table on the server, and records_key inside a
    // table's file.
    const QString index = place.server ? table.toLower() + QStringLiteral("_key") : QStringLiteral("records_key");
    EXPECT_EQ(runSql(place, table, QStringLiteral("DROP INDEX ") + index), QString());
}

void failInsertsFrom(const Place& place, const QString& table, int records) {
    // The trigger counts rows before each insert: with records = 3, the first three inserts go in
    // and every later one fails with disk gone. The server needs a trigger function; SQLite puts
    // the test in the trigger's WHEN clause.
    const QString sql = place.server
                            ? QStringLiteral(
                                  "CREATE FUNCTION kv_fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                  "IF (SELECT count(*) FROM {t}) >= %1 THEN RAISE EXCEPTION 'disk gone'; END IF; "
                                  "RETURN NEW; END $$; "
                                  "CREATE TRIGGER fail BEFORE INSERT ON {t} FOR EACH ROW EXECUTE FUNCTION kv_fail()")
                            : QStringLiteral(
                                  "CREATE TRIGGER fail BEFORE INSERT ON {t} WHEN (SELECT count(*) FROM {t}) >= %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    // sql.arg fills %1, runSql then fills each {t}, and an empty answer means the statements were
    // accepted.
    EXPECT_EQ(runSql(place, table, sql.arg(records)), QString());
}

}  // namespace kv::datatool::test
