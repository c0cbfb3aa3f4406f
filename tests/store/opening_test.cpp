#include "tests/store/station.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kv::store::test {
namespace {

class Opening : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.file(name); }
    void write(const char* name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Makes PARENT.sqlite hold one parent, numbered 5, then closes it.
    void prepareParent() {
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        ASSERT_NE(other.addParent(5, 'p'), 0);
    }

    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
};

TEST_F(Opening, OpeningARelationOpensItsOwnTableAtOnceAndTheRelatedOneAtFirstUse) {
    Station station;
    ASSERT_EQ(station.child.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.childFile.isOpen());
    EXPECT_FALSE(station.parentFile.isOpen());
    EXPECT_FALSE(QFile::exists(file("PARENT.sqlite")));

    station.setParent(42, 'x');
    const auto before = station.parentRecord;
    std::int64_t count = -1;
    ASSERT_EQ(station.parentFile.recordCount(count), Outcome::Done);
    EXPECT_TRUE(station.parentFile.isOpen());
    EXPECT_EQ(count, 0) << "a missing file is created empty";
    EXPECT_EQ(station.parentRecord, before) << "opening changes no field";

    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    station.child.CLOSE();
    EXPECT_TRUE(station.childFile.isOpen()) << "the other window still holds both";
    station.parent.CLOSE();
    EXPECT_FALSE(station.childFile.isOpen());
    EXPECT_FALSE(station.parentFile.isOpen());
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(Opening, AFileDeletedWhileClosedIsCreatedAgainEmpty) {
    prepareParent();
    ASSERT_TRUE(QFile::remove(file("PARENT.sqlite")));
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.keyOrder(station.parentFile).empty());
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(Opening, UseBeforeOpeningIsRefusedWithItsMessage) {
    Station station;
    EXPECT_EQ(station.parentFile.INSERT(), Outcome::Failed);
    EXPECT_EQ(station.parent.DELETE(false), Outcome::Failed);
    ASSERT_EQ(presenter.shown().size(), 2u);
    EXPECT_EQ(presenter.shown()[0].title, "File Usage Error");
    EXPECT_EQ(presenter.shown()[0].text, "Attempt to use file (parent) before it was opened");
    EXPECT_FALSE(QFile::exists(file("PARENT.sqlite")));
}

// A data file that is not ours is refused with a clear reason and left as it was.
TEST_F(Opening, AForeignFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"text", [&] { write("PARENT.sqlite", "Not a database at all, just some text.\n"); }, "file is not a database"},
        {"other database", [&] { rawExec(file("PARENT.sqlite"), "CREATE TABLE people(name TEXT)"); },
         "the file is not a data file of this program"},
        {"other layout",
         [&] {
             Station other;
             other.parentFile.setBuffer(other.parentRecord.data(), 10);
             ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
         },
         "the file holds records of 10 bytes, not 16"},
        {"other table", [&] { ASSERT_TRUE(QFile::copy(file("CHILD.sqlite"), file("PARENT.sqlite"))); },
         "the file holds the table CHILD, not PARENT"},
    };
    {
        Station maker;
        ASSERT_EQ(maker.child.OPEN(), Outcome::Done);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file("PARENT.sqlite"));
        c.make();
        QFile original(file("PARENT.sqlite"));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        presenter.clear();

        Station station;
        EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
        EXPECT_FALSE(station.parentFile.isOpen());
        ASSERT_EQ(presenter.shown().size(), 1u);
        EXPECT_EQ(presenter.shown()[0].title, "File Access Error");
        EXPECT_EQ(presenter.shown()[0].text, QString("File parent could not be opened.  Error: %1.").arg(c.reason));
        original.seek(0);
        EXPECT_EQ(original.readAll(), before);
    }
}

TEST_F(Opening, AMissingKeyIsRebuiltAfterItsMessage) {
    prepareParent();
    {
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        ASSERT_NE(other.addParent(3, 'q'), 0);
    }
    ASSERT_EQ(rawExec(file("PARENT.sqlite"), "DROP INDEX records_key"), "");
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(presenter.titles(), QStringList{"Invalid Key"});
    EXPECT_EQ(presenter.shown()[0].text, "parent key file is invalid. Key must be rebuilt.");
    EXPECT_EQ(station.keyOrder(station.parentFile), (std::vector<std::pair<std::int64_t, char>>{{3, 'q'}, {5, 'p'}}));
    EXPECT_EQ(integrity(file("PARENT.sqlite")), "ok");
}

TEST_F(Opening, AKeyFoundDamagedByAReadIsRebuiltAndTheReadRepeated) {
    {
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        for (int number = 50; number > 0; --number) other.addParent(number, 'p');
    }
    const QString parents = file("PARENT.sqlite");
    const int root = rawExec(parents, "SELECT rootpage FROM sqlite_schema WHERE name = 'records_key'").trimmed().toInt();
    const int pageSize = rawExec(parents, "PRAGMA page_size").trimmed().toInt();
    ASSERT_GT(root, 1);
    {
        // Garbage over the cell pointers of the key's root page.
        QFile damaged(parents);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        damaged.seek(qint64(root - 1) * pageSize + 8);
        damaged.write(QByteArray(40, char(0xff)));
    }
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    const auto rows = station.keyOrder(station.parentFile);
    EXPECT_EQ(presenter.titles(), QStringList{"Invalid Key"});
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().first, 1);
    EXPECT_EQ(rows.back().first, 50);
    EXPECT_EQ(integrity(parents), "ok");
}

TEST_F(Opening, CreationFailsWithItsMessageWhenTheDirectoryIsGone) {
    QDir(dir.path()).mkdir("gone");
    ASSERT_TRUE(QDir::setCurrent(file("gone")));
    ASSERT_TRUE(QDir(dir.path()).rmdir("gone"));
    Station station;
    EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"File Creation Error"});
    EXPECT_TRUE(presenter.shown()[0].text.startsWith("Error: ("));
    EXPECT_TRUE(presenter.shown()[0].text.endsWith(") creating parent."));
    EXPECT_FALSE(station.parentFile.isOpen());
}

TEST_F(Opening, AMissingFileWithoutCreationIsNotOpened) {
    Station station;
    station.parentFile.setCreate(false);
    EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"File Access Error"});
    EXPECT_EQ(presenter.shown()[0].text, "File parent could not be opened.  Error: the file does not exist.");
    EXPECT_FALSE(QFile::exists(file("PARENT.sqlite")));
}

// Another process holds the file locked: one more attempt after the lock
// recovery wait (10 s, counted here without sleeping), then the message.
TEST_F(Opening, AFileLockedByAnotherProcessIsRetriedThenReported) {
    prepareParent();
    BusyWaitCounter waits;
    {
        LockHolder lock(file("PARENT.sqlite"), "BEGIN EXCLUSIVE; DELETE FROM records;");
        ASSERT_TRUE(lock.holding());
        Station station;
        EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
        ASSERT_EQ(presenter.titles(), QStringList{"File Access Error"});
        EXPECT_EQ(presenter.shown()[0].text, "File parent could not be opened.  Error: database is locked.");
        EXPECT_GE(waits.waitedMs, kBusyLimitMs + 10000);
        EXPECT_LT(waits.waitedMs, kBusyLimitMs + 10000 + 200);
    }
    presenter.clear();
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done) << "the lock has gone with its process";
    EXPECT_EQ(station.keyOrder(station.parentFile).size(), 1u) << "its uncommitted delete rolled back";
}

// Permissions hold only for a user other than root: the check runs in a
// child process that drops root to nobody when the tests run as root.
TEST_F(Opening, WithoutWriteAccessTheTableFallsBackToReadOnly) {
    prepareParent();
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t dirMode;
    } cases[] = {{"read-only file", 0444, 0755}, {"read-only directory", 0644, 0555}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(chmod(QFile::encodeName(file("PARENT.sqlite")).constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), c.dirMode), 0);
        const QString result = inChild(
            [] {
                errors::ScriptedPresenter childPresenter;
                Station station;
                QStringList report;
                report << QString::number(int(station.parent.OPEN()));
                report << QString::number(station.parentFile.readOnly());
                report << QString::number(station.keyOrder(station.parentFile).size());
                report << QString::number(int(station.parentFile.INSERT()));
                for (const errors::MessageBoxSpec& box : childPresenter.shown()) report << box.title << box.text;
                return report.join('\n');
            },
            true);
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QStringList lines = result.split('\n');
        ASSERT_EQ(lines.size(), 8) << result.toStdString();
        EXPECT_EQ(lines[0], "0") << "opened";
        EXPECT_EQ(lines[1], "1") << "read-only";
        EXPECT_EQ(lines[2], "1") << "the record can be read";
        EXPECT_EQ(lines[3], QString::number(int(Outcome::Failed))) << "an insert cannot be written";
        EXPECT_EQ(lines[4], "Access Denied");
        EXPECT_EQ(lines[5], "Could not get write access to parent so trying read-only.");
        EXPECT_EQ(lines[6], "Record Insert Error");
        EXPECT_TRUE(lines[7].startsWith("An error was experienced during the creation of a record.|File: parent|Error: "));
    }
    EXPECT_EQ(dump(file("PARENT.sqlite")).count('\n'), 1);
}

TEST_F(Opening, AFileRemovedWhileOpenRefusesWritesAndIsCreatedAgainLater) {
    {
        Station station;
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        ASSERT_NE(station.addParent(5, 'p'), 0);
        ASSERT_TRUE(QFile::remove(file("PARENT.sqlite")));
        presenter.clear();
        EXPECT_EQ(station.addParent(6, 'q'), 0);
        ASSERT_EQ(presenter.titles(), QStringList{"Record Insert Error"});
        EXPECT_EQ(presenter.shown()[0].text,
                  "An error was experienced during the creation of a record.|File: parent|Error: the data file was "
                  "removed or moved while it was open.");
    }
    presenter.clear();
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.keyOrder(station.parentFile).empty());
    EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace kv::store::test
