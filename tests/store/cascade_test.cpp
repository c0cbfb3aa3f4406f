/*
 * Tests the cascade from parent records to the child records that carry their number, on both
 * engines. Renumbering moves the children to the new number. Deleting removes them unless another
 * parent still carries that number. A failed write, a lock, a conflict or a refused mode leaves
 * both files as they were. Each test starts from the fixture's records and queues the user's
 * answers in the ScriptedPresenter before the call that shows dialogs. It then drives the parent's
 * UPDATE or DELETE through a Station and compares the dumps of both files taken before and after.
 */
#include "platform/text/packed_decimal.h"
#include "tests/store/faulty_disk.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kv::store::test {
namespace {

using Pairs = std::vector<std::pair<std::int64_t, char>>;
using errors::BUTTON_NO;
using errors::BUTTON_OK;
using errors::BUTTON_YES;

// Parents A (5), B (5), C (7); children a, b (5), c (7), and z (0), which
// belongs to no parent: an older file may hold such a child.
class Cascade : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        a = station.addParent(5, 'A');
        b = station.addParent(5, 'B');
        c = station.addParent(7, 'C');
        station.addChild(5, 'a');
        station.addChild(5, 'b');
        station.addChild(7, 'c');
        // A child is only written under a number some parent carries, and no parent carries 0. So
        // z is stored as it is, from the bytes setChild left in the buffer.
        station.setChild(0, 'z');
        z = storeAsItIs("CHILD", 0, QByteArray(station.childRecord.data(), kChildSize));
        // Clears what SetUp showed, so each test's titles start with its own dialogs.
        presenter.clear();
    }
    // Reads a parent as a list would before an editor opens on it.
    void edit(Position position) {
        // An ASSERT here ends only this helper, not the calling test; the loaded record is what a
        // later UPDATE or DELETE acts on.
        ASSERT_EQ(station.parentFile.fetchPosition(position), Outcome::Done);
        station.parent.SAVE();
    }
    void renumber(Position position, std::int64_t number) { station.renumberParent(position, number); }
    // z never appears in these pairs, as every expectation below shows; its presence is checked
    // through recordCount instead.
    Pairs children() { return station.keyOrder(station.childFile); }
    Pairs parents() { return station.keyOrder(station.parentFile); }
    // Both files are dumped into one string, so a single comparison catches a change to either of
    // them.
    QString files() { return store.dump("PARENT") + store.dump("CHILD"); }

    kv::test::TempDirScope dir;
    StoreUnderTest store{GetParam()};
    errors::ScriptedPresenter presenter;
    Station station;
    // Positions of A, B, C and z in their files, set by SetUp.
    Position a = 0, b = 0, c = 0, z = 0;
};

TEST_P(Cascade, RenumberingCarriesEveryChildOfTheOldNumberOver) {
    // a and b both move to 9 although B still carries 5: the cascade goes by the old number, not
    // by which parent added the child.
    renumber(a, 9);
    ASSERT_EQ(station.parent.UPDATE(true), Outcome::Done);
    EXPECT_EQ(parents(), (Pairs{{5, 'B'}, {7, 'C'}, {9, 'A'}}));
    EXPECT_EQ(children(), (Pairs{{7, 'c'}, {9, 'a'}, {9, 'b'}})) << "B, which kept 5, is left without children";
    ASSERT_EQ(station.childFile.fetchKey(9), Outcome::Done);
    // The link field is decoded as packed decimal from the record's first bytes, so this reads the
    // stored child record's bytes, not only its key.
    EXPECT_EQ(text::unpackDecimal(station.childRecord.data(), kChildKey.width), 9) << "the link field is rewritten";

    // c joins a and b under 9; no dialog is raised over two parents sharing a number.
    renumber(c, 9);
    ASSERT_EQ(station.parent.UPDATE(true), Outcome::Done);
    EXPECT_EQ(children(), (Pairs{{9, 'a'}, {9, 'b'}, {9, 'c'}})) << "joining a number in use is accepted";
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_P(Cascade, AChangeThatKeepsTheNumberWritesNoChild) {
    // Any child update would now fail, so Done shows that no child was written when the number
    // stayed the same.
    store.failWrites("CHILD", "UPDATE");
    edit(a);
    station.parentRecord[8] = 'x';
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Done);
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_P(Cascade, DeletingOneOfTwoParentsOfANumberKeepsTheirChildren) {
    edit(a);
    // With true the delete asks first, hence the one Confirm Delete; with false it asks nothing,
    // as the titles at the end of FullDisk show.
    ASSERT_EQ(station.parent.DELETE(true), Outcome::Done);
    EXPECT_EQ(presenter.titles(), QStringList{"Confirm Delete"});
    EXPECT_EQ(children(), (Pairs{{5, 'a'}, {5, 'b'}, {7, 'c'}})) << "B still carries 5";

    edit(b);
    ASSERT_EQ(station.parent.DELETE(false), Outcome::Done);
    EXPECT_EQ(parents(), (Pairs{{7, 'C'}}));
    // B was the last parent of 5, so its deletion takes a and b with it.
    EXPECT_EQ(children(), (Pairs{{7, 'c'}}));
    std::int64_t count = 0;
    // recordCount counts z as well: c and z make 2.
    station.childFile.recordCount(count);
    EXPECT_EQ(count, 2) << "the child without a number stays";
}

TEST_P(Cascade, ADeclinedDeleteChangesNothing) {
    const QString before = files();
    // The NO is used up by Confirm Delete, so the delete stops before any write.
    presenter.answer(BUTTON_NO);
    edit(c);
    EXPECT_EQ(station.parent.DELETE(true), Outcome::Declined);
    EXPECT_EQ(files(), before);
}

// A write that fails half-way rolls back every file; the user may retry.
TEST_P(Cascade, AFailureHalfWayLeavesBothFilesAsTheyWere) {
    // d gives C two children. Failing at d's delete lets c's delete happen first, so the rollback
    // must undo a write already made.
    const Position d = station.addChild(7, 'd');
    struct Case {
        const char* what;
        const char* table;
        std::optional<Position> position;
    } cases[] = {
        {"second child deleted", "CHILD", d},
        {"parent deleted after its children", "PARENT", std::nullopt},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.what);
        // The second case gives no position, so the parent's delete fails whichever record it is.
        store.failWrites(failure.table, "DELETE", failure.position);
        const QString before = files();
        presenter.clear();
        presenter.answer(BUTTON_YES);  // Confirm Delete
        presenter.answer(BUTTON_OK);   // the reason
        presenter.answer(BUTTON_YES);  // try again
        presenter.answer(BUTTON_OK);   // the reason
        presenter.answer(BUTTON_NO);   // give up
        edit(c);
        // The second NO to retrying ends the delete as Failed.
        EXPECT_EQ(station.parent.DELETE(true), Outcome::Failed);
        EXPECT_EQ(presenter.titles(), (QStringList{"Confirm Delete", "Record was not deleted", "Record Delete Error",
                                                   "Record was not deleted", "Record Delete Error"}));
        // The reason names the parent file in both cases, even when the failing write was on the
        // child file.
        EXPECT_EQ(presenter.shown()[1].text, "An error (disk gone) was experienced when deleting from the parent file.");
        EXPECT_EQ(presenter.shown()[2].text,
                  "An error was experienced deleting this record. Do you want to try to delete it again?");
        EXPECT_EQ(files(), before);
        // Only one fault is armed at a time; the DELETE after the loop runs with none and removes
        // c and d.
        store.allowWrites(failure.table);
    }
    EXPECT_EQ(station.parent.DELETE(false), Outcome::Done);
    EXPECT_EQ(children(), (Pairs{{5, 'a'}, {5, 'b'}}));
}

TEST_P(Cascade, ARenumberFailingHalfWayKeepsTheOldNumberEverywhere) {
    // Only the child update at position 2 fails; which child that is follows from the order SetUp
    // stored them in.
    store.failWrites("CHILD", "UPDATE", 2);
    const QString before = files();
    renumber(a, 9);
    // A copy of the buffer as typed, to show that the failure leaves the user's values for another
    // try.
    const auto typed = station.parentRecord;
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"Record was not updated"});
    EXPECT_EQ(presenter.shown()[0].text, "An error (disk gone) was experienced when making changes to the parent file.");
    EXPECT_EQ(files(), before);
    EXPECT_EQ(station.parentRecord, typed) << "the typed values stay in the buffer";

    store.allowWrites("CHILD");
    // The same buffer is written again once writes are allowed, and this time the whole cascade is
    // applied.
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Done) << "saving again succeeds";
    EXPECT_EQ(children(), (Pairs{{7, 'c'}, {9, 'a'}, {9, 'b'}}));
}

// What only the data files have: locks held by another program on a file,
// and the write-ahead-log mode a database tool may leave a file in.
class CascadeOnDataFiles : public Cascade {};

// Another process holds the write lock: the transaction cannot begin within
// its time-out of 2 s (counted here without sleeping).
TEST_P(CascadeOnDataFiles, ATransactionThatCannotBeginChangesNothing) {
    const QString before = files();
    BusyWaitCounter waits;
    // BEGIN IMMEDIATE takes SQLite's reserved lock on the child file, so no transaction that must
    // write that file can begin.
    LockHolder lock(dir.file("CHILD.sqlite"), "BEGIN IMMEDIATE");
    ASSERT_TRUE(lock.holding());
    renumber(a, 9);
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"Transaction cancelled"});
    EXPECT_EQ(presenter.shown()[0].text, "Error: (the file is locked by another program) attempting to frame the transaction on parent.");
    // The store waited out its whole time-out before giving up, rather than failing at once.
    EXPECT_GE(waits.waitedMs, kBusyLimitMs);
    EXPECT_EQ(files(), before);
}

// Another station renumbers a parent: a child is then stored, or changed,
// only under a number a parent carries, checked inside the write.
TEST_P(Cascade, AChildIsWrittenOnlyUnderANumberAParentCarries) {
    Station other;
    ASSERT_EQ(other.child.OPEN(), Outcome::Done);
    ASSERT_EQ(other.childFile.fetchKey(7), Outcome::Done);
    // other now holds c as read under 7, before this station renumbers C.
    other.child.SAVE();
    renumber(c, 8);
    ASSERT_EQ(station.parent.UPDATE(true), Outcome::Done);
    const QString before = files();

    other.childRecord[6] = 'v';
    // The stored child no longer matches what other read, and this is reported before the missing
    // number 7.
    EXPECT_EQ(other.child.UPDATE(true), Outcome::Conflict) << "the child's own change is found first";
    EXPECT_EQ(other.childFile.keyValue(), 8) << "and it is shown under the new number";
    presenter.clear();
    // addChild returns position 0 when nothing was stored; 7 is no longer carried, and 0 never
    // was.
    EXPECT_EQ(other.addChild(7, 'x'), 0);
    EXPECT_EQ(other.addChild(0, 'y'), 0);
    ASSERT_EQ(other.childFile.fetchPosition(z), Outcome::Done);
    other.child.SAVE();
    other.childRecord[6] = 'w';
    // Changing z fails even though z is already stored, because its number 0 has no parent; the
    // result is Failed, not Conflict.
    EXPECT_EQ(other.child.UPDATE(true), Outcome::Failed);
    const QString insertError = "An error was experienced during the creation of a record.|File: child|Error: parent has "
                                "no record numbered %1: another station may have renumbered or deleted it.";
    ASSERT_EQ(presenter.titles(), (QStringList{"Record Insert Error", "Record Insert Error", "Record was not updated"}));
    EXPECT_EQ(presenter.shown()[0].text, insertError.arg(7));
    EXPECT_EQ(presenter.shown()[1].text, insertError.arg(0));
    EXPECT_EQ(presenter.shown()[2].text,
              "An error (parent has no record numbered 0: another station may have renumbered or deleted it) was "
              "experienced when making changes to the child file.");
    EXPECT_EQ(files(), before);

    EXPECT_NE(other.addChild(8, 'x'), 0) << "the number the parent carries now";
}

// A database tool holds the children's file open in write-ahead-log mode,
// where a commit over two files would not be atomic: the change is refused.
TEST_P(CascadeOnDataFiles, AFileAnotherProgramHoldsInWalModeRefusesChanges) {
    const QString before = files();
    // The tool's connection stays open, holding the child file in WAL mode while the update runs.
    LockHolder tool(dir.file("CHILD.sqlite"), "PRAGMA journal_mode=WAL; SELECT count(*) FROM records;");
    ASSERT_TRUE(tool.holding());
    renumber(a, 9);
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"Transaction cancelled"});
    EXPECT_EQ(presenter.shown()[0].text,
              "Error: (another program holds CHILD.sqlite in write-ahead-log mode, in which changes cannot be saved "
              "safely) attempting to frame the transaction on parent.");
    EXPECT_EQ(files(), before);
}

// Two stations (two threads' connections) edit the same parent: the second
// writer is told and shown the stored record; nothing is lost silently.
TEST_P(Cascade, TheSecondWriterGetsTheConflictAndTheStoredRecord) {
    Station other;
    ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
    // This station reads A first; other then reads, changes and stores A, so this station's copy
    // is out of date.
    edit(a);
    ASSERT_EQ(other.parentFile.fetchPosition(a), Outcome::Done);
    other.parent.SAVE();
    other.parentRecord[8] = 'o';
    ASSERT_EQ(other.parent.UPDATE(true), Outcome::Done);

    station.parentRecord[9] = 'm';
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Conflict);
    ASSERT_EQ(presenter.titles(), QStringList({"Record Was Not Updated"}));
    // The conflict drops this station's 'm' and loads the stored bytes, the other station's 'o'
    // included.
    EXPECT_EQ(station.parentRecord[8], 'o') << "the stored record is loaded";
    EXPECT_EQ(station.parentRecord[9], 'A');

    station.parentRecord[9] = 'm';
    // The retry is checked against the record just loaded, so it is written, and other's 'o'
    // survives next to the 'm'.
    ASSERT_EQ(station.parent.UPDATE(true), Outcome::Done) << "written over what it has now seen";
    ASSERT_EQ(other.parentFile.fetchPosition(a), Outcome::Done);
    EXPECT_EQ(other.parentRecord[8], 'o');
    EXPECT_EQ(other.parentRecord[9], 'm');
}

TEST_P(Cascade, AChangeByAnotherProcessOrItsDeleteIsNeverOverwritten) {
    edit(a);
    // inChild runs the lambda in another process and returns its string, here the outcome as a
    // number; A is renumbered to 8 there.
    ASSERT_EQ(inChild([&] {
                  errors::ScriptedPresenter quiet;
                  Station other;
                  other.parent.OPEN();
                  other.renumberParent(a, 8);
                  return QString::number(int(other.parent.UPDATE(true)));
              }),
              "0");
    station.parentRecord[9] = 'm';
    // The change from the other process is reported through the update-failure dialog, with its
    // reason.
    EXPECT_EQ(station.parent.UPDATE(false), Outcome::Conflict);
    ASSERT_EQ(presenter.titles(), QStringList{"Record was not updated"});
    EXPECT_EQ(presenter.shown()[0].text,
              "An error (the record was changed by another station) was experienced when making changes to the "
              "parent file.");
    EXPECT_EQ(children(), (Pairs{{7, 'c'}, {8, 'a'}, {8, 'b'}})) << "the other process's cascade stands";

    presenter.clear();
    edit(c);
    Station other;
    ASSERT_EQ(other.parent.OPEN(), Outcome::Done);
    ASSERT_EQ(other.parentFile.fetchPosition(c), Outcome::Done);
    // A station in this process deletes C while this station still holds it open for editing.
    ASSERT_EQ(other.parent.DELETE(false), Outcome::Done);
    station.parentRecord[9] = 'm';
    // An update of a deleted record fails rather than storing the record again, as the parents
    // below show.
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    ASSERT_EQ(presenter.titles(), QStringList{"Record was not updated"});
    EXPECT_TRUE(presenter.shown()[0].text.contains("another station has deleted the record"));
    EXPECT_EQ(parents(), (Pairs{{5, 'B'}, {8, 'A'}}));
}

// A full disk is named as the reason, and nothing is changed.
TEST(FullDisk, WritesOnAFullDiskSayWhyAndChangeNothing) {
    kv::test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    // No StoreUnderTest here: the fault is armed on the parent file itself, and the files are
    // dumped from their paths.
    FaultyDisk disk;
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    const Position parent = station.addParent(5, 'A');
    station.addChild(5, 'a');
    const QString before = dump(dir.file("PARENT.sqlite")) + dump(dir.file("CHILD.sqlite"));
    disk.arm(Fault::DiskFull, dir.file("PARENT.sqlite"));

    // OK answers the delete's reason and NO declines the retry; the insert's error dialog needs no
    // answer.
    presenter.answer(BUTTON_OK);
    presenter.answer(BUTTON_NO);  // not again
    ASSERT_EQ(station.parentFile.fetchPosition(parent), Outcome::Done);
    EXPECT_EQ(station.parent.DELETE(false), Outcome::Failed);
    // Position 0 again means nothing was stored.
    EXPECT_EQ(station.addParent(6, 'B'), 0);
    ASSERT_EQ(presenter.titles(), (QStringList{"Record was not deleted", "Record Delete Error", "Record Insert Error"}));
    EXPECT_EQ(presenter.shown()[0].text, "An error (the disk is full) was experienced when deleting from the parent file.");
    EXPECT_EQ(presenter.shown()[2].text,
              "An error was experienced during the creation of a record.|File: parent|Error: the disk is full.");
    disk.disarm();
    // The files are dumped after disarming, so the comparison reads them from an undamaged disk.
    EXPECT_EQ(dump(dir.file("PARENT.sqlite")) + dump(dir.file("CHILD.sqlite")), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, Cascade, ::testing::Values(Engine::Files, Engine::Server), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, CascadeOnDataFiles, ::testing::Values(Engine::Files), engineName);

}  // namespace
}  // namespace kv::store::test
