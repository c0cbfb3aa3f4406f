#include "platform/store/file_store.h"
#include "platform/store/table_file.h"
#include "platform/store/transaction.h"
#include "tests/store/faulty_disk.h"
#include "tests/store/station.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::store::test {
namespace {

// A writer killed at an arbitrary moment loses no record it had committed
// and leaves no file damaged.
TEST(Durability, AWriterKilledMidWayLosesNoCommittedRecord) {
    kv::test::TempDirScope dir;
    { Station maker; ASSERT_EQ(maker.parent.OPEN(), Outcome::Done); }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        errors::ScriptedPresenter quiet;
        Station writer;
        writer.parent.OPEN();
        for (std::int32_t number = 1;; ++number) {
            if (writer.addParent(number, 'k') == 0) _exit(1);
            if (write(fds[1], &number, sizeof number) != sizeof number) _exit(2);
        }
    }
    close(fds[1]);
    std::int32_t committed = 0;
    while (committed < 300 && read(fds[0], &committed, sizeof committed) == sizeof committed) {
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(committed, 300);

    EXPECT_EQ(integrity(dir.file("PARENT.sqlite")), "ok");
    errors::ScriptedPresenter presenter;
    Station reader;
    ASSERT_EQ(reader.parent.OPEN(), Outcome::Done);
    const auto rows = reader.keyOrder(reader.parentFile);
    ASSERT_GE(std::int32_t(rows.size()), committed);
    for (std::int32_t i = 0; i < committed; ++i) EXPECT_EQ(rows[i].first, i + 1);
    EXPECT_TRUE(presenter.shown().empty());
}

// A process that dies inside a transaction over two files leaves both as
// they were; one that dies right after its commit leaves both changed.
TEST(Durability, ATransactionOverTwoFilesSurvivesItsProcessAsAWhole) {
    kv::test::TempDirScope dir;
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        maker.addParent(5, 'A');
        maker.addChild(5, 'a');
        maker.addChild(5, 'b');
    }
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "not committed");
        const QString before = dump(dir.file("PARENT.sqlite")) + dump(dir.file("CHILD.sqlite"));
        inChild([&] {
            Database db(dir.file("PARENT.sqlite"), Database::Access::ReadWrite, false);
            Attachment children(db, dir.file("CHILD.sqlite"), "children", false);
            Transaction transaction(db);
            TableFile parents(db, "main", "PARENT", kParentSize);
            TableFile related(db, "children", "CHILD", kChildSize);
            related.removeKey(5);
            parents.removeKey(5);
            if (commit) transaction.commit();
            _exit(0);
            return QString();
        });
        const QString after = dump(dir.file("PARENT.sqlite")) + dump(dir.file("CHILD.sqlite"));
        EXPECT_EQ(integrity(dir.file("PARENT.sqlite")), "ok");
        EXPECT_EQ(integrity(dir.file("CHILD.sqlite")), "ok");
        if (commit)
            EXPECT_EQ(after, "");
        else
            EXPECT_EQ(after, before);
    }
}

// A database tool switched both files to write-ahead-log mode, where a
// commit over two files is not atomic. Opened again, they are put back into
// rollback-journal mode, so a renumber killed in the middle of its commit
// leaves the parent and its children on one number.
TEST(Durability, ARenumberKilledInItsCommitLeavesFilesAToolSwitchedToWalConsistent) {
    kv::test::TempDirScope dir;
    Position parent = 0;
    {
        Station maker;
        ASSERT_EQ(maker.parent.OPEN(), Outcome::Done);
        parent = maker.addParent(5, 'A');
        for (int i = 0; i < 66; ++i) ASSERT_NE(maker.addChild(5, 'a'), 0);
    }
    for (const char* file : {"PARENT.sqlite", "CHILD.sqlite"})
        ASSERT_EQ(rawExec(dir.file(file), "PRAGMA journal_mode=WAL"), "wal \n");
    const QString died = inChild([&] {
        FaultyDisk disk;
        errors::ScriptedPresenter quiet;
        Station station;
        station.parent.OPEN();
        station.renumberParent(parent, 9);
        disk.arm(Fault::ProcessDies, dir.file("CHILD.sqlite"));
        return QString("the renumber ended: %1").arg(int(station.parent.UPDATE(true)));
    });
    ASSERT_EQ(died, "") << "the process dies in the commit";

    errors::ScriptedPresenter presenter;
    Station reader;
    ASSERT_EQ(reader.parent.OPEN(), Outcome::Done);
    const auto parents = reader.keyOrder(reader.parentFile);
    const auto children = reader.keyOrder(reader.childFile);
    ASSERT_EQ(parents.size(), 1u);
    ASSERT_EQ(children.size(), 66u);
    for (const auto& child : children) EXPECT_EQ(child.first, parents[0].first) << "a child on another number";
    EXPECT_EQ(integrity(dir.file("PARENT.sqlite")), "ok");
    EXPECT_EQ(integrity(dir.file("CHILD.sqlite")), "ok");
    EXPECT_TRUE(presenter.shown().empty());
}

// A write that fills the disk fails and says so. Opened again with write
// access, the file is as it was before the write, and the disk has its
// space back.
TEST(Durability, AWriteThatFillsTheDiskSaysSoAndLeavesTheFileAsItWas) {
    kv::test::TempDirScope dir;
    const kv::test::SmallDisk disk(dir.file("disk"), 2 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
    FileStore store(disk.folder());
    const TableSpec spec{"PARENT", kParentSize};
    store.create(spec);
    const auto open = [&] {
        Opening opening = store.open(spec, Access::ReadWrite, kBusyLimitMs);
        EXPECT_EQ(opening.state, Opening::State::Opened) << opening.reason.toStdString();
        return std::move(opening.table);
    };
    for (char tag : {'a', 'b', 'c'}) open()->table().insert(5, QByteArray(kParentSize, tag).constData());
    const QString file = store.filesOf(spec).front();
    const QString before = dump(file);
    const qint64 free = disk.freeBytes();

    {
        const std::unique_ptr<OpenTable> table = open();
        const std::unique_ptr<WriteScope> write = table->beginWrite({}, true);
        std::vector<Row> rows;
        for (int i = 0; i < 100; ++i) rows.push_back({100 + i, 7, QByteArray(64 * 1024, 'x'), true});
        try {
            write->own().restoreRows(rows);
            ADD_FAILURE() << "2 MB held 6.4 MB";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.text(), "the disk is full");
        }
    }
    open();
    EXPECT_EQ(dump(file), before);
    EXPECT_EQ(integrity(file), "ok");
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files), QStringList{"PARENT.sqlite"}) << "no journal is left";
    EXPECT_EQ(disk.freeBytes(), free);
}

}  // namespace
}  // namespace kv::store::test
