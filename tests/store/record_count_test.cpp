// The count of records a store keeps beside a table, so that a report learns
// the size of a table without reading it: right after every kind of write, by
// this program or by any statement of another, on files made before the
// count was kept or kept exactly, and set right when another program set it
// wrong.
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace kv::store {

void PrintTo(const RecordCounts& counts, std::ostream* out) {
    *out << "kept " << (counts.kept ? std::to_string(*counts.kept) : "none") << ", held " << counts.held;
}

}  // namespace kv::store

namespace kv::store::test {
namespace {

// A parent file as the program wrote it before it kept a count, holding
// parents numbered 1..count.
void writeUncountedParents(const QString& file, int count) {
    QString sql =
        "CREATE TABLE kvendar_file(table_name TEXT NOT NULL, record_size INTEGER NOT NULL);"
        "CREATE TABLE records(pos INTEGER PRIMARY KEY AUTOINCREMENT, key INTEGER NOT NULL, data BLOB NOT NULL);"
        "CREATE INDEX records_key ON records(key) WHERE key <> 0;"
        "INSERT INTO kvendar_file VALUES('PARENT', 16);";
    for (int number = 1; number <= count; ++number)
        sql += QString("INSERT INTO records(key, data) VALUES(%1, x'%2');")
                   .arg(number)
                   .arg(QString("%1").arg(number, 8, 10, QChar('0')) + QString(24, 'a'));
    ASSERT_EQ(rawExec(file, sql), "");
}

std::int64_t countOf(FileManager& file) {
    std::int64_t count = -1;
    EXPECT_EQ(file.recordCount(count), Outcome::Done);
    return count;
}

bool keepsCount(const QString& file) {
    return rawExec(file, "SELECT name FROM sqlite_schema WHERE name = 'record_count'").contains("record_count");
}

// The parents' table of the program's store, opened as a tool opens it.
std::unique_ptr<OpenTable> openParents(Access access = Access::ReadWrite) {
    Opening opening = programStore().open({"PARENT", kParentSize}, access, kBusyLimitMs);
    EXPECT_EQ(opening.state, Opening::State::Opened) << opening.reason.toStdString();
    return std::move(opening.table);
}

// A statement another program may run on a table, on each engine (empty:
// the engine has no such statement).
struct ForeignStatement {
    const char* what;
    const char* sqlite;
    const char* postgres;
};

const ForeignStatement kForeignStatements[] = {
    {"a REPLACE over a stored position", "REPLACE INTO {t}(pos, key, data) SELECT pos, key, data FROM {t} WHERE pos = 2",
     ""},
    {"an INSERT OR REPLACE of a stored and a new position",
     "INSERT OR REPLACE INTO {t}(pos, key, data) SELECT pos + 1, key, data FROM {t} WHERE pos >= 5", ""},
    {"an INSERT OR IGNORE over a stored position",
     "INSERT OR IGNORE INTO {t}(pos, key, data) SELECT pos, key, data FROM {t} WHERE pos = 3", ""},
    {"an upsert that updates",
     "INSERT INTO {t}(pos, key, data) SELECT pos, 8, data FROM {t} WHERE pos = 3 "
     "ON CONFLICT(pos) DO UPDATE SET key = excluded.key",
     "INSERT INTO {t}(pos, key, data) OVERRIDING SYSTEM VALUE SELECT pos, 8, data FROM {t} WHERE pos = 3 "
     "ON CONFLICT (pos) DO UPDATE SET key = excluded.key"},
    {"an upsert that does nothing",
     "INSERT INTO {t}(pos, key, data) SELECT pos, 8, data FROM {t} WHERE pos = 3 ON CONFLICT DO NOTHING",
     "INSERT INTO {t}(pos, key, data) OVERRIDING SYSTEM VALUE SELECT pos, 8, data FROM {t} WHERE pos = 3 "
     "ON CONFLICT DO NOTHING"},
    {"a move onto a stored position", "UPDATE OR REPLACE {t} SET rowid = 4 WHERE pos = 1", ""},
    {"a move of every position", "UPDATE {t} SET pos = pos + 100000", ""},
    {"a MERGE that deletes and inserts", "",
     "MERGE INTO {t} USING (VALUES (2::bigint), (99)) AS v(p) ON {t}.pos = v.p "
     "WHEN MATCHED THEN DELETE WHEN NOT MATCHED THEN INSERT (key, data) VALUES (7, '\\x00')"},
    {"plain inserts", "INSERT INTO {t}(key, data) SELECT key, data FROM {t}",
     "INSERT INTO {t}(key, data) SELECT key, data FROM {t}"},
    {"deletes", "DELETE FROM {t} WHERE key = 5", "DELETE FROM {t} WHERE key = 5"},
    {"emptying the table", "DELETE FROM {t}", "TRUNCATE {t}"},
};

class RecordCountKept : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { ASSERT_EQ(station.parent.OPEN(), Outcome::Done); }

    kv::test::TempDirScope dir;
    StoreUnderTest store{GetParam()};
    errors::ScriptedPresenter presenter;
    Station station;
};

TEST_P(RecordCountKept, FollowsEveryWriteOfThisProgramAndOfAnother) {
    EXPECT_EQ(countOf(station.parentFile), 0);
    for (std::int64_t number : {5, 5, 7, 0}) station.addParent(number, 'p');
    station.addChild(5, 'a');
    station.addChild(5, 'b');
    EXPECT_EQ(countOf(station.parentFile), 4);
    EXPECT_EQ(countOf(station.childFile), 2);

    ASSERT_EQ(store.raw("PARENT", "INSERT INTO {t}(key, data) SELECT key, data FROM {t} ORDER BY pos"), "");
    EXPECT_EQ(countOf(station.parentFile), 8) << "another program's inserts";
    ASSERT_EQ(station.parentFile.fetchKey(7), Outcome::Done);
    ASSERT_EQ(station.parent.DELETE(false), Outcome::Done);
    ASSERT_EQ(station.parentFile.fetchKey(5), Outcome::Done);
    ASSERT_EQ(store.raw("PARENT", "DELETE FROM {t} WHERE key = 5 AND pos > 4"), "");
    ASSERT_EQ(station.parent.DELETE(false), Outcome::Done);
    ASSERT_EQ(station.parentFile.fetchKey(5), Outcome::Done);
    ASSERT_EQ(station.parent.DELETE(false), Outcome::Done);
    EXPECT_EQ(countOf(station.parentFile), 3) << "7 once and 5 twice here, 5 twice by another program";
    EXPECT_EQ(countOf(station.childFile), 0) << "the children went with their parent";
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_P(RecordCountKept, StaysExactWhateverStatementAnotherProgramRunsOnTheTable) {
    for (std::int64_t number : {5, 6, 7, 5, 9, 10}) station.addParent(number, 'p');
    const std::unique_ptr<OpenTable> parents = openParents();
    for (const ForeignStatement& statement : kForeignStatements) {
        const char* sql = GetParam() == Engine::Files ? statement.sqlite : statement.postgres;
        if (*sql == '\0') continue;
        SCOPED_TRACE(statement.what);
        ASSERT_EQ(store.raw("PARENT", QLatin1String(sql)), "");
        const RecordCounts counts = parents->table().recordCounts();
        EXPECT_EQ(counts.kept, counts.held);
        EXPECT_EQ(countOf(station.parentFile), counts.held) << "what the program takes for the table's size";
    }
    EXPECT_EQ(parents->table().recordCounts(), (RecordCounts{0, 0}));
    EXPECT_TRUE(presenter.shown().empty());
}

// Another program sets the kept count wrong: the table itself tells how many
// records it holds, and the count is set right with nothing else changed.
TEST_P(RecordCountKept, ACountSetWrongIsToldApartFromTheRecordsAndSetRight) {
    for (std::int64_t number : {5, 6, 7}) station.addParent(number, 'p');
    const QString setWrong = GetParam() == Engine::Files
                                 ? "UPDATE record_count SET n = 123456"
                                 : "UPDATE kvendar_tables SET record_count = 123456 WHERE table_name = 'PARENT'";
    ASSERT_EQ(store.raw("PARENT", setWrong), "");
    const QString before = store.dump("PARENT");

    EXPECT_EQ(openParents(Access::ReadOnly)->table().recordCounts(), (RecordCounts{123456, 3}));
    openParents()->repairCount();
    EXPECT_EQ(openParents(Access::ReadOnly)->table().recordCounts(), (RecordCounts{3, 3}));
    EXPECT_EQ(countOf(station.parentFile), 3);
    EXPECT_EQ(store.dump("PARENT"), before);
    EXPECT_NE(station.addParent(8, 'n'), 0);
    EXPECT_EQ(countOf(station.parentFile), 4);
    EXPECT_TRUE(presenter.shown().empty());
}

// Files made before the count was kept.
class RecordCount : public ::testing::Test {
protected:
    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
};

TEST_F(RecordCount, AFileMadeBeforeTheCountWasKeptIsCountedOnceWhenOpened) {
    writeUncountedParents(dir.file("PARENT.sqlite"), 30);
    {
        Station station;
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        EXPECT_EQ(countOf(station.parentFile), 30);
        EXPECT_NE(station.addParent(31, 'n'), 0);
        EXPECT_EQ(countOf(station.parentFile), 31);
    }
    EXPECT_TRUE(keepsCount(dir.file("PARENT.sqlite")));
    // A tool removes one of the count's triggers: the count can no longer be
    // trusted and is taken again at the next opening.
    ASSERT_EQ(rawExec(dir.file("PARENT.sqlite"),
                      "DROP TRIGGER records_added; INSERT INTO records(key, data) "
                      "SELECT key, data FROM records WHERE pos <= 4"),
              "");
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(countOf(station.parentFile), 35);
    EXPECT_EQ(dump(dir.file("PARENT.sqlite")).count('\n'), 35);
    EXPECT_TRUE(presenter.shown().empty());
}

// While another program holds the write lock, the file cannot be given its
// count: it is opened all the same and counted by reading, and keeps its
// count from a later opening on.
TEST_F(RecordCount, AnOlderFileLockedByAnotherProgramIsCountedByReading) {
    writeUncountedParents(dir.file("PARENT.sqlite"), 12);
    {
        BusyWaitCounter waits;
        LockHolder lock(dir.file("PARENT.sqlite"), "BEGIN IMMEDIATE");
        ASSERT_TRUE(lock.holding());
        Station station;
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        EXPECT_EQ(countOf(station.parentFile), 12);
        EXPECT_FALSE(keepsCount(dir.file("PARENT.sqlite")));
    }
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(countOf(station.parentFile), 12);
    EXPECT_TRUE(keepsCount(dir.file("PARENT.sqlite")));
    EXPECT_TRUE(presenter.shown().empty());
}

// The count kept by the triggers of an earlier version, which a REPLACE set
// wrong: it is told apart from the records even when the file is only read,
// and with write access the file keeps its count exactly from then on.
TEST_F(RecordCount, ACountAnEarlierVersionKeptIsComparedAndKeptExactlyOnceWritten) {
    writeUncountedParents(dir.file("PARENT.sqlite"), 6);
    ASSERT_EQ(rawExec(dir.file("PARENT.sqlite"),
                      "CREATE TABLE record_count(n INTEGER NOT NULL);"
                      "CREATE TRIGGER records_added AFTER INSERT ON records BEGIN UPDATE record_count SET n = n + 1; "
                      "END;"
                      "CREATE TRIGGER records_removed AFTER DELETE ON records BEGIN UPDATE record_count SET n = n - 1; "
                      "END;"
                      "INSERT INTO record_count VALUES(6);"
                      "REPLACE INTO records(pos, key, data) SELECT pos, key, data FROM records WHERE pos = 2"),
              "");
    EXPECT_EQ(openParents(Access::ReadOnly)->table().recordCounts(), (RecordCounts{7, 6}));

    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(countOf(station.parentFile), 6);
    ASSERT_EQ(rawExec(dir.file("PARENT.sqlite"),
                      "REPLACE INTO records(pos, key, data) SELECT pos, key, data FROM records WHERE pos = 2"),
              "");
    EXPECT_EQ(countOf(station.parentFile), 6);
    EXPECT_EQ(openParents(Access::ReadOnly)->table().recordCounts(), (RecordCounts{6, 6}));
    EXPECT_TRUE(presenter.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordCountKept, ::testing::Values(Engine::Files, Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
