// The count of records a data file keeps, so that a report learns the size
// of a table without reading it: right after every kind of write, by this
// program or another, and on files made before the count was kept.
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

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

using RecordCountKept = ::testing::TestWithParam<Engine>;

TEST_P(RecordCountKept, FollowsEveryWriteOfThisProgramAndOfAnother) {
    kv::test::TempDirScope dir;
    StoreUnderTest store(GetParam());
    errors::ScriptedPresenter presenter;
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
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

INSTANTIATE_TEST_SUITE_P(Engines, RecordCountKept, ::testing::Values(Engine::Files, Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
