/*
 * Tests how data files are opened and what is shown when that fails. Covered cases include
 * relations that open their related table only at first use, and files that are missing, deleted,
 * foreign, missing or damaging a key, or locked by another process. Files that are read-only, of a
 * newer format, left mid-write, or removed while open are covered too. Most cases use the Opening
 * fixture; OpeningOnEither repeats some on both engines. Permission cases run in a child process
 * through inChild, which drops root when asked, and a crash mid-write is simulated by FaultyDisk
 * in a child so the test process survives. Each case checks the Outcome together with the exact
 * title and text of every message box the presenter recorded.
 */
#include "tests/store/faulty_disk.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kv::store::test {
namespace {

// Holds no StoreUnderTest; its cases work on the .sqlite files the stations create in the
// temporary directory.
class Opening : public ::testing::Test {
protected:
    QString file(const char* name) const { return dir.file(name); }
    // An ASSERT inside this helper returns only from the helper, so a failed open leaves the test
    // running without the written bytes.
    void write(const char* name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Makes PARENT.sqlite hold one parent, numbered 5, then closes it.
    void prepareParent() {
        // The station goes out of scope at the end of the helper, so the file is closed before the
        // test touches it.
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        // addParent yields position 0 when the insert fails.
        ASSERT_NE(other.addParent(5, 'p'), 0);
    }

    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
};

// What holds for both engines.
class OpeningOnEither : public ::testing::TestWithParam<Engine> {
protected:
    kv::test::TempDirScope dir;
    StoreUnderTest store{GetParam()};
    errors::ScriptedPresenter presenter;
};

TEST_P(OpeningOnEither, OpeningARelationOpensItsOwnTableAtOnceAndTheRelatedOneAtFirstUse) {
    Station station;
    // Opening the child relation opens the child's table at once and leaves the parent table
    // untouched.
    ASSERT_EQ(station.child.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.childFile.isOpen());
    EXPECT_FALSE(station.parentFile.isOpen());
    // Not even created yet, although the relation refers to it.
    EXPECT_FALSE(store.exists("PARENT"));

    // Fills the parent record buffer so the test can show below that opening on first use changes
    // no field.
    station.setParent(42, 'x');
    const auto before = station.parentRecord;
    std::int64_t count = -1;
    // recordCount is the first use of the parent file, and it opens, and here creates, the file on
    // the way.
    ASSERT_EQ(station.parentFile.recordCount(count), Outcome::Done);
    EXPECT_TRUE(station.parentFile.isOpen());
    EXPECT_EQ(count, 0) << "a missing file is created empty";
    EXPECT_EQ(station.parentRecord, before) << "opening changes no field";

    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    station.child.CLOSE();
    // The file stays open because the parent window's relation still uses it.
    EXPECT_TRUE(station.childFile.isOpen()) << "the other window still holds both";
    // Closing the last relation that uses the files closes both of them.
    station.parent.CLOSE();
    EXPECT_FALSE(station.childFile.isOpen());
    EXPECT_FALSE(station.parentFile.isOpen());
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(Opening, AFileDeletedWhileClosedIsCreatedAgainEmpty) {
    prepareParent();
    // The file is removed between two openings, not while any connection holds it.
    ASSERT_TRUE(QFile::remove(file("PARENT.sqlite")));
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.keyOrder(station.parentFile).empty());
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_P(OpeningOnEither, UseBeforeOpeningIsRefusedWithItsMessage) {
    Station station;
    // Each refused call shows its own message, which is why exactly two messages are expected.
    EXPECT_EQ(station.parentFile.INSERT(), Outcome::Failed);
    EXPECT_EQ(station.parent.DELETE(false), Outcome::Failed);
    ASSERT_EQ(presenter.shown().size(), 2u);
    EXPECT_EQ(presenter.shown()[0].title, "File Usage Error");
    EXPECT_EQ(presenter.shown()[0].text, "Attempt to use file (parent) before it was opened");
    // The refusal happens before anything is created.
    EXPECT_FALSE(store.exists("PARENT"));
}

// A data file that is not ours is refused with a clear reason and left as it was.
TEST_F(Opening, AForeignFileIsRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"text", [&] { write("PARENT.sqlite", "Not a database at all, just some text.\n"); }, "the file is not a database"},
        {"other database", [&] { rawExec(file("PARENT.sqlite"), "CREATE TABLE people(name TEXT)"); },
         "the file is not a data file of this program"},
        {"other layout",
         [&] {
             Station other;
             // A 10-byte buffer makes this file's records 10 bytes long, so the 16-byte parent
             // must refuse it.
             other.parentFile.setBuffer(other.parentRecord.data(), 10);
             ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
         },
         "the file holds records of 10 bytes, not 16"},
        {"other table", [&] { ASSERT_TRUE(QFile::copy(file("CHILD.sqlite"), file("PARENT.sqlite"))); },
         "the file holds the table CHILD, not PARENT"},
    };
    {
        // Creates CHILD.sqlite once for the "other table" case; the scope closes it before the
        // copy.
        Station maker;
        ASSERT_EQ(maker.child.OPEN(), Outcome::Done);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is ignored because no file exists before the first case.
        QFile::remove(file("PARENT.sqlite"));
        c.make();
        // Read before the refused open, so the bytes can be compared after it.
        QFile original(file("PARENT.sqlite"));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        // Clears any boxes that making the case showed, so only the opening's message is counted.
        presenter.clear();

        Station station;
        EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
        EXPECT_FALSE(station.parentFile.isOpen());
        ASSERT_EQ(presenter.shown().size(), 1u);
        EXPECT_EQ(presenter.shown()[0].title, "File Access Error");
        EXPECT_EQ(presenter.shown()[0].text, QString("File parent could not be opened.  Error: %1.").arg(c.reason));
        // Rewinds the same handle to read the file as it stands after the refused open.
        original.seek(0);
        EXPECT_EQ(original.readAll(), before);
    }
}

TEST_P(OpeningOnEither, AMissingKeyIsRebuiltAfterItsMessage) {
    {
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        ASSERT_NE(other.addParent(5, 'p'), 0);
        ASSERT_NE(other.addParent(3, 'q'), 0);
    }
    // Drops the key's index outside the program; {t} is filled in with the table on the engine
    // under test.
    ASSERT_EQ(store.raw("PARENT", "DROP INDEX {t}_key"), "");
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(presenter.titles(), QStringList{"Invalid Key"});
    EXPECT_EQ(presenter.shown()[0].text, "parent key file is invalid. Key must be rebuilt.");
    // The rebuilt key orders 3 before 5, although 5 was stored first.
    EXPECT_EQ(station.keyOrder(station.parentFile), (std::vector<std::pair<std::int64_t, char>>{{3, 'q'}, {5, 'p'}}));
}

TEST_F(Opening, AKeyFoundDamagedByAReadIsRebuiltAndTheReadRepeated) {
    {
        Station other;
        ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
        // Stored in descending order, so key order is the reverse of record order and a read in
        // key order must go through the key.
        for (int number = 50; number > 0; --number) other.addParent(number, 'p');
    }
    const QString parents = file("PARENT.sqlite");
    // The key's root page number comes from the schema; page 1 always holds the schema, so the
    // index root must be later.
    const int root = rawExec(parents, "SELECT rootpage FROM sqlite_schema WHERE name = 'records_key'").trimmed().toInt();
    const int pageSize = rawExec(parents, "PRAGMA page_size").trimmed().toInt();
    ASSERT_GT(root, 1);
    {
        // Garbage over the cell pointers of the key's root page.
        QFile damaged(parents);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // Page n starts at (n-1) times the page size, and a leaf b-tree page's 8-byte header is
        // followed by its cell pointer array. For example, root 3 with 4096-byte pages writes at
        // byte 8200.
        damaged.seek(qint64(root - 1) * pageSize + 8);
        damaged.write(QByteArray(40, char(0xff)));
    }
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    // This read meets the damaged key, which is rebuilt, and then the read is repeated; one
    // "Invalid Key" box and all 50 rows follow.
    const auto rows = station.keyOrder(station.parentFile);
    EXPECT_EQ(presenter.titles(), QStringList{"Invalid Key"});
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows.front().first, 1);
    EXPECT_EQ(rows.back().first, 50);
    // After the rebuild the whole file passes SQLite's integrity check.
    EXPECT_EQ(integrity(parents), "ok");
}

TEST_F(Opening, CreationFailsWithItsMessageWhenTheDirectoryIsGone) {
    QDir(dir.path()).mkdir("gone");
    // The station creates its files in the current directory, which is removed from under the
    // process next.
    ASSERT_TRUE(QDir::setCurrent(file("gone")));
    ASSERT_TRUE(QDir(dir.path()).rmdir("gone"));
    Station station;
    EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"File Creation Error"});
    // The reason between the parentheses varies with the system, so only the text around it is
    // compared.
    EXPECT_TRUE(presenter.shown()[0].text.startsWith("Error: ("));
    EXPECT_TRUE(presenter.shown()[0].text.endsWith(") creating parent."));
    EXPECT_FALSE(station.parentFile.isOpen());
}

// Permissions hold only for a user other than root: the attempt runs in a
// child process that drops root to nobody.
TEST_F(Opening, CreationInAReadOnlyFolderSaysWhy) {
    // A directory mode of 0555 lets its files be read but nothing be created in it.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
    // The second argument runs the child as another user when the tests run as root. The child
    // returns its boxes joined into one string.
    const QString shown = inChild(
        [] {
            errors::ScriptedPresenter boxes;
            Station station;
            station.parent.OPEN();
            QStringList report;
            for (const errors::MessageBoxSpec& box : boxes.shown()) report << box.title + ": " + box.text;
            return report.join('\n');
        },
        true);
    // Restored before any check, so a failed check still leaves the directory writable for
    // removal.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    EXPECT_EQ(shown, "File Creation Error: Error: (the folder the file is in is read-only) creating parent.");
    EXPECT_FALSE(QFile::exists(file("PARENT.sqlite")));
}

// A process died in the middle of a write and left its rollback journal:
// opened without write access the file is named for that, whatever its own
// permissions, and opened with write access it is rolled back to what it
// held.
TEST_F(Opening, AnUnfinishedWriteIsNamedWithoutWriteAccessAndRolledBackWithIt) {
    prepareParent();
    const QString before = dump(file("PARENT.sqlite"));
    // The child dies inside addParent, so it never returns its text; the empty result is what a
    // dead child yields.
    ASSERT_EQ(inChild([&] {
                  // Made before the station, so the station's connection goes through the faulty
                  // VFS.
                  FaultyDisk disk;
                  errors::ScriptedPresenter quiet;
                  Station station;
                  station.parent.OPEN();
                  // Armed after the open so the open succeeds. The rollback journal is not
                  // watched, so the journal is written and the process ends at the first write to
                  // PARENT.sqlite itself, leaving the journal behind.
                  disk.arm(Fault::ProcessDies, file("PARENT.sqlite"));
                  station.addParent(6, 'n');
                  return QString("the write ended");
              }),
              "");
    ASSERT_TRUE(QFile::exists(file("PARENT.sqlite-journal")));

    // Both a writable and a read-only file must be refused when opened for reading only, since
    // rolling back needs write access.
    for (const mode_t mode : {0644, 0444}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod(QFile::encodeName(file("PARENT.sqlite")).constData(), mode), 0);
        // Opens the table directly, as a tool does, with read-only access and the usual busy
        // limit.
        const store::Opening reading = programStore().open({"PARENT", kParentSize}, Access::ReadOnly, kBusyLimitMs);
        EXPECT_EQ(reading.state, store::Opening::State::Failed);
        EXPECT_EQ(reading.reason, "an unfinished write was left; open it once with write access to roll it back");
    }
    ASSERT_EQ(chmod(QFile::encodeName(file("PARENT.sqlite")).constData(), 0644), 0);
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_EQ(station.keyOrder(station.parentFile).size(), 1u);
    EXPECT_FALSE(QFile::exists(file("PARENT.sqlite-journal")));
    // The dump matches the one taken before the child ran, so the rollback restored exactly the
    // earlier contents.
    EXPECT_EQ(dump(file("PARENT.sqlite")), before);
    EXPECT_TRUE(presenter.shown().empty());
}

// A source that names an existing folder is that folder's data files,
// whatever its name; a connection string names a server only where no such
// folder exists.
TEST_F(Opening, AnExistingFolderIsAFolderWhateverItsName) {
    // Each name looks like a server connection string until a folder of that name exists.
    for (const char* name : {"eq=dir", "host=registry dbname=kvendar", "postgresql://registry/kvendar"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(openStore(name)->filesOf({"PARENT", kParentSize}).isEmpty()) << "no such folder: a server";
        // Creates the folder relative to the current directory, which is where openStore is
        // expected to look.
        ASSERT_TRUE(QDir().mkpath(name));
        EXPECT_EQ(openStore(name)->filesOf({"PARENT", kParentSize}).value(0), QDir(name).absoluteFilePath("PARENT.sqlite"));
    }
}

TEST_F(Opening, AMissingFileWithoutCreationIsNotOpened) {
    Station station;
    // Without creation, a missing file is an error instead of being created empty.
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
    // Counts the busy waits instead of sleeping through them, so the 10 s wait costs no time.
    BusyWaitCounter waits;
    {
        // Another process holds an exclusive transaction with an uncommitted delete of every
        // record.
        LockHolder lock(file("PARENT.sqlite"), "BEGIN EXCLUSIVE; DELETE FROM records;");
        ASSERT_TRUE(lock.holding());
        Station station;
        EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
        ASSERT_EQ(presenter.titles(), QStringList{"File Access Error"});
        EXPECT_EQ(presenter.shown()[0].text, "File parent could not be opened.  Error: the file is locked by another program.");
        // At least the busy limit plus the 10 s recovery wait, and no more than 200 ms over it;
        // outside that window the retry count is wrong.
        EXPECT_GE(waits.waitedMs, kBusyLimitMs + 10000);
        EXPECT_LT(waits.waitedMs, kBusyLimitMs + 10000 + 200);
    }
    presenter.clear();
    Station station;
    // The lock holder has gone out of scope, which ends its process.
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done) << "the lock has gone with its process";
    EXPECT_EQ(station.keyOrder(station.parentFile).size(), 1u) << "its uncommitted delete rolled back";
}

// With childToo, the related table falls back to read-only as well when the
// renumber first uses it.
QStringList expectedReadOnlyUse(const QString& reason, bool childToo = false) {
    // Outcomes appear in the report as their integer values, matching how readOnlyUse prints them.
    const QString failed = QString::number(int(Outcome::Failed));
    const QString refused = "parent was opened read-only because " + reason;
    const QString frame = "Transaction cancelled: Error: (" + refused + ") attempting to frame the transaction on parent.";
    const auto accessDenied = [&reason](const QString& file) {
        return "Access Denied: Could not get write access to " + file + " so trying read-only.  Error: " + reason + ".";
    };
    // The first three entries are the outcome of OPEN, readOnly() and the row count. Then come the
    // outcomes of INSERT, UPDATE and DELETE, followed by the boxes in the order they were shown.
    QStringList expected{"0", "1", "1", failed, failed, failed, accessDenied("parent"),
                         "Record Insert Error: An error was experienced during the creation of a record.|File: "
                         "parent|Error: " + refused + "."};
    // The child's "Access Denied" comes after the insert's message, because the child is first
    // used by the renumber in the update.
    if (childToo) expected << accessDenied("child");
    // One framing refusal each for the UPDATE and the DELETE, and after them the delete's retry
    // question.
    return expected << frame << frame
                    << "Record Delete Error: An error was experienced deleting this record. Do you want to try to "
                       "delete it again?";
}

// A file that cannot be written is opened read-only after "Access Denied";
// it is read as usual, and every write is refused with the reason, naming
// the file, before anything is begun.
QStringList readOnlyUse() {
    GivingUpPresenter presenter;
    Station station;
    QStringList report;
    // Same order as expectedReadOnlyUse: OPEN's outcome, the read-only flag, then the number of
    // rows read in key order.
    report << QString::number(int(station.parent.OPEN())) << QString::number(station.parentFile.readOnly())
           << QString::number(station.keyOrder(station.parentFile).size());
    station.setParent(6, 'n');
    report << QString::number(int(station.parentFile.INSERT()));
    // Makes parent 5 the current record for the UPDATE and DELETE that follow.
    station.parentFile.fetchKey(5);
    station.parent.SAVE();
    // A new number for the current parent, so the update renumbers it and reaches the related
    // child table.
    station.setParent(9, 'r');
    report << QString::number(int(station.parent.UPDATE(true))) << QString::number(int(station.parent.DELETE(false)));
    for (const errors::MessageBoxSpec& box : presenter.shown()) report << box.title + ": " + box.text;
    return report;
}

// Permissions hold only for a user other than root: the check runs in a
// child process that drops root to nobody when the tests run as root.
TEST_F(Opening, WithoutWriteAccessTheTableFallsBackToReadOnly) {
    prepareParent();
    // The directory must be writable for maker to create CHILD.sqlite.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    {
        Station maker;
        ASSERT_EQ(maker.child.OPEN(), Outcome::Done);
    }
    // The child process may run as another user, so CHILD.sqlite is made writable by anyone. In
    // the read-only directory case the child table therefore falls back for the folder alone.
    ASSERT_EQ(chmod(QFile::encodeName(file("CHILD.sqlite")).constData(), 0666), 0);
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t dirMode;
        const char* reason;
        bool childToo;
    } cases[] = {{"read-only file", 0444, 0777, "the file is read-only", false},
                 {"read-only directory", 0666, 0555, "the folder the file is in is read-only", true}};
    const QString before = dump(file("PARENT.sqlite"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(chmod(QFile::encodeName(file("PARENT.sqlite")).constData(), c.fileMode), 0);
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), c.dirMode), 0);
        // Runs as another user when the tests run as root, since root would ignore these modes.
        const QString result = inChild([] { return readOnlyUse().join('\n'); }, true);
        // Restored before the comparison, so a failed check still leaves the directory removable.
        ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        EXPECT_EQ(result.split('\n'), expectedReadOnlyUse(c.reason, c.childToo));
    }
    // Neither case changed the parent file.
    EXPECT_EQ(dump(file("PARENT.sqlite")), before);
}

// The folder is made read-only while the file is open: a delete cannot
// keep its journal there and says so.
TEST_F(Opening, ADeleteInAFolderMadeReadOnlyWhileOpenSaysWhy) {
    // Writable by anyone, so the child, possibly running as another user, can make a folder of its
    // own.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString result = inChild(
        [] {
            GivingUpPresenter presenter;
            // The folder belongs to the child's user, so the child can later change its mode
            // itself.
            if (!QDir().mkdir("own") || !QDir::setCurrent("own")) return QString("no folder of its own");
            Station station;
            station.parent.OPEN();
            // The parent gets a child record, so the delete has to touch both files.
            const Position parent = station.addParent(5, 'p');
            station.addChild(5, 'c');
            station.parentFile.fetchPosition(parent);
            // The folder is made read-only only after the file was opened with write access, so
            // the failure comes at the delete.
            chmod(".", 0555);
            QStringList report{QString::number(int(station.parent.DELETE(false)))};
            // Restored inside the child, so the folder can be removed after the child ends.
            chmod(".", 0755);
            for (const errors::MessageBoxSpec& box : presenter.shown()) report << box.title + ": " + box.text;
            return report.join('\n');
        },
        true);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    EXPECT_EQ(result.split('\n'),
              QStringList({QString::number(int(Outcome::Failed)),
                           "Record was not deleted: An error (the folder the file is in is read-only) was experienced "
                           "when deleting from the parent file.",
                           "Record Delete Error: An error was experienced deleting this record. Do you want to try "
                           "to delete it again?"}));
}

// A file whose header asks for a newer version of the record store to write
// it is opened read-only; one that asks for a newer version to read it is
// not opened.
TEST_F(Opening, AFileOfANewerFormatIsOnlyReadOrNotOpened) {
    prepareParent();
    // An ASSERT in this lambda returns only from the lambda.
    const auto setHeaderByte = [&](int offset, char value) {
        QFile header(file("PARENT.sqlite"));
        ASSERT_TRUE(header.open(QIODevice::ReadWrite));
        header.seek(offset);
        header.write(QByteArray(1, value));
    };
    // Bytes 18 and 19 of an SQLite header are the file format write and read versions. A write
    // version above 2 lets SQLite read the file but not write it.
    setHeaderByte(18, 3);
    EXPECT_EQ(readOnlyUse(), expectedReadOnlyUse("the file is of a newer format than this program can write"));
    // A read version above 2 means SQLite cannot open the file at all.
    setHeaderByte(19, 3);
    presenter.clear();
    Station station;
    EXPECT_EQ(station.parent.OPEN(), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"File Access Error"});
    EXPECT_EQ(presenter.shown()[0].text,
              "File parent could not be opened.  Error: the file is of a newer format than this program can read.");
}

TEST_F(Opening, AFileRemovedWhileOpenRefusesWritesAndIsCreatedAgainLater) {
    {
        Station station;
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        ASSERT_NE(station.addParent(5, 'p'), 0);
        // Removed while the station's connection is still open.
        ASSERT_TRUE(QFile::remove(file("PARENT.sqlite")));
        presenter.clear();
        // Position 0 means the insert was refused.
        EXPECT_EQ(station.addParent(6, 'q'), 0);
        ASSERT_EQ(presenter.titles(), QStringList{"Record Insert Error"});
        EXPECT_EQ(presenter.shown()[0].text,
                  "An error was experienced during the creation of a record.|File: parent|Error: the data file was "
                  "removed or moved while it was open.");
    }
    presenter.clear();
    Station station;
    // The next opening finds no file and creates it again empty, without any message.
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    EXPECT_TRUE(station.keyOrder(station.parentFile).empty());
    EXPECT_TRUE(presenter.shown().empty());
}

// The suite runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, OpeningOnEither, ::testing::Values(Engine::Files, Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
