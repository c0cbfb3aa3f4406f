// kvendar-data as an office runs it from a terminal or a script: copying both
// tables between data folders and a PostgreSQL server and back, byte for
// byte in the same order, damaged records included; a target that holds
// records left alone unless replaced, whatever count is kept beside them; a
// copy that fails part way, or on a full disk, leaving nothing behind; check
// naming damaged records and a count kept wrong, and setting it right; a
// folder read as a folder whatever its name; a plain reason and exit code
// for every failure; progress only on a terminal.
#include "tests/data_tool/office_data.h"
#include "tests/data_tool/tool_run.h"
#include "tests/store/faulty_disk.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>

namespace kv::datatool::test {
namespace {

using store::test::Engine;

// Puts the exit code, standard output and standard error into one string, so a failed expectation
// prints the whole run.
std::string shown(const ToolRun& run) {
    return QStringLiteral("exit %1\nout:\n%2\nerr:\n%3").arg(run.exitCode).arg(run.out, run.err).toStdString();
}

class DataTool : public ::testing::Test {
protected:
    // Each folder is created under the test's temporary directory.
    Place folder(const QString& name) { return newFolder(dir.path(), name); }
    kv::test::TempDirScope dir;
};

// A place of the engine the test runs on.
class DataToolOn : public DataTool, public ::testing::WithParamInterface<Engine> {
protected:
    // On the server engine the name is ignored and a fresh database is made; on the files engine a
    // folder with that name is made.
    Place place(const QString& name) { return GetParam() == Engine::Server ? newDatabase() : folder(name); }
    // An office's folder with its records, and a target on the test's engine
    // that holds 40 certificates (up to position 44) and 2 animals of its own.
    void officeAndHeldTarget(int certificates, int animals) {
        // The office is a folder on every engine; only the target follows the test's engine.
        office = folder(QStringLiteral("office"));
        storeRecords(office, officeData(certificates, animals, false));
        target = place(QStringLiteral("target"));
        storeRecords(target, officeData(40, 2, false));
        // Taken after the target's records are stored, so each later comparison with it proves
        // that the target was not touched.
        held = everything(target);
    }

    Place office, target;
    QString held;  // everything the target held before
};

TEST_F(DataTool, ARoundTripThroughPostgreSQLGivesBackEveryRecordAtItsPositionWithItsKeyAndBytes) {
    const Place office = folder(QStringLiteral("office"));
    const Place server = newDatabase();
    const Place back = folder(QStringLiteral("back"));
    // The true argument adds damaged records: three certificates and one animal, as the expected
    // output lists.
    storeRecords(office, officeData(60, 1200, true));
    const QString before = everything(office);

    const ToolRun in = runTool({QStringLiteral("copy"), office.name, server.name});
    ASSERT_EQ(in.exitCode, 0) << shown(in);
    EXPECT_EQ(in.out, QStringLiteral("FORMA1: 60 records copied, 3 of them damaged\n"
                                     "ANIM: 1200 records copied, 1 of them damaged\n"));
    // Each damaged record goes to standard error with its position, its number, its length and the
    // length it should have, and is copied anyway. Position 66 is past the 60 records, so
    // positions have gaps.
    EXPECT_EQ(in.err, QStringLiteral("kvendar-data: FORMA1: the record at position 17, number 1009, is damaged "
                                     "(100 bytes, not 3126); copied as it is\n"
                                     "kvendar-data: FORMA1: the record at position 34, number 1005, is damaged "
                                     "(3200 bytes, not 3126); copied as it is\n"
                                     "kvendar-data: FORMA1: the record at position 66, number 0, is damaged "
                                     "(0 bytes, not 3126); copied as it is\n"
                                     "kvendar-data: ANIM: the record at position 445, number 1006, is damaged "
                                     "(50 bytes, not 110); copied as it is\n"));
    EXPECT_EQ(everything(server), before);

    const ToolRun out = runTool({QStringLiteral("copy"), server.name, back.name});
    ASSERT_EQ(out.exitCode, 0) << shown(out);
    // Copying back gives the same summary, so the server kept the damaged records unchanged.
    EXPECT_EQ(out.out, in.out);
    EXPECT_EQ(everything(back), before);
    EXPECT_EQ(everything(office), before) << "the source is only read";
    // The highest copied position is 66, so the server must hand out positions after the copied
    // ones rather than from its own start.
    EXPECT_GT(storeCertificate(server), 66) << "a new certificate on the server comes after the copied ones";
}

TEST_P(DataToolOn, ATargetThatHoldsRecordsIsLeftAsItIsUnlessReplaceIsGiven) {
    officeAndHeldTarget(30, 40);

    const ToolRun refused = runTool({QStringLiteral("copy"), office.name, target.name});
    // Exit code 3 is a refusal; nothing goes to standard output.
    EXPECT_EQ(refused.exitCode, 3) << shown(refused);
    EXPECT_EQ(refused.out, QString());
    EXPECT_TRUE(
        refused.err.endsWith(QStringLiteral(": it already holds records (40 in FORMA1, 2 in ANIM); give "
                                            "--replace to replace them\n")))
        << shown(refused);
    EXPECT_EQ(everything(target), held);

    const ToolRun replaced = runTool({QStringLiteral("copy"), QStringLiteral("--replace"), office.name, target.name});
    ASSERT_EQ(replaced.exitCode, 0) << shown(replaced);
    // When no record is damaged, the summary has no damaged part.
    EXPECT_EQ(replaced.out, QStringLiteral("FORMA1: 30 records copied\nANIM: 40 records copied\n"));
    EXPECT_EQ(everything(target), everything(office));
    // The target held positions up to 44 before the replace, and the next position still comes
    // after them.
    EXPECT_GT(storeCertificate(target), 44) << "no position is given again";
}

// A database tool moved the target's certificates, set their kept count to
// nothing and emptied its animals: the target still holds records, and two
// offices' registers are never merged into one.
TEST_P(DataToolOn, ATargetIsAskedForItsRecordsThemselvesNotForTheCountKeptBesideThem) {
    officeAndHeldTarget(30, 40);
    // On the files engine the certificates are moved far up by SQL; the server case skips this and
    // only changes the count and the animals.
    if (!target.server) {
        ASSERT_EQ(runSql(target, QStringLiteral("FORMA1"), QStringLiteral("UPDATE {t} SET pos = pos + 100000")), "");
    }
    setKeptCount(target, QStringLiteral("FORMA1"), 0);
    ASSERT_EQ(runSql(target, QStringLiteral("ANIM"), QStringLiteral("DELETE FROM {t}")), "");
    const QString moved = everything(target);

    const ToolRun refused = runTool({QStringLiteral("copy"), office.name, target.name});
    EXPECT_EQ(refused.exitCode, 3) << shown(refused);
    // Only FORMA1 is named, with 40 records, although its kept count says 0 and ANIM is now empty:
    // the refusal counts the rows themselves.
    EXPECT_TRUE(refused.err.endsWith(QStringLiteral(": it already holds records (40 in FORMA1); give --replace to "
                                                    "replace them\n")))
        << shown(refused);
    EXPECT_EQ(everything(target), moved);
}

// The count kept beside a table follows every statement another program
// runs; one set wrong by hand is named by check, and set right by check
// --repair with nothing else changed.
TEST_P(DataToolOn, CheckNamesACountKeptWrongAndRepairSetsItRight) {
    const Place office = place(QStringLiteral("office"));
    storeRecords(office, officeData(30, 40, false));
    // Each statement stores the record at position 2 again over itself: an upsert on PostgreSQL, a
    // REPLACE on SQLite, which deletes the old row before inserting. The check below still finds
    // 30 records, so the kept count followed the statement.
    const QString overStored = office.server ? QStringLiteral("INSERT INTO {t}(pos, key, data) OVERRIDING SYSTEM VALUE "
                                                              "SELECT pos, key, data FROM {t} WHERE pos = 2 "
                                                              "ON CONFLICT (pos) DO UPDATE SET key = excluded.key")
                                             : QStringLiteral("REPLACE INTO {t}(pos, key, data) "
                                                              "SELECT pos, key, data FROM {t} WHERE pos = 2");
    ASSERT_EQ(runSql(office, QStringLiteral("FORMA1"), overStored), "");
    const ToolRun afterReplace = runTool({QStringLiteral("check"), office.name});
    EXPECT_EQ(afterReplace.exitCode, 0) << shown(afterReplace);
    const QString sound = QStringLiteral("FORMA1: 30 records, 0 damaged\nANIM: 40 records, 0 damaged\n");
    EXPECT_EQ(afterReplace.out, sound);

    // The count is set wrong by hand; the records themselves stay as they are.
    setKeptCount(office, QStringLiteral("ANIM"), 123456);
    const QString held = everything(office);
    const ToolRun drifted = runTool({QStringLiteral("check"), office.name});
    // Exit code 4 means check found something wrong. The count line comes before that table's
    // summary line.
    EXPECT_EQ(drifted.exitCode, 4) << shown(drifted);
    EXPECT_EQ(drifted.out, QStringLiteral("FORMA1: 30 records, 0 damaged\n"
                                          "ANIM: the count of records kept beside the table says 123456, but it "
                                          "holds 40; check --repair sets it right\n"
                                          "ANIM: 40 records, 0 damaged\n"));

    const ToolRun repaired = runTool({QStringLiteral("check"), QStringLiteral("--repair"), office.name});
    EXPECT_EQ(repaired.exitCode, 0) << shown(repaired);
    EXPECT_EQ(repaired.out, QStringLiteral("FORMA1: 30 records, 0 damaged\n"
                                           "ANIM: the count of records kept beside the table said 123456; it is set "
                                           "right to 40\n"
                                           "ANIM: 40 records, 0 damaged\n"));
    // The repair leaves the records exactly as they were before it ran.
    EXPECT_EQ(everything(office), held);
    const ToolRun again = runTool({QStringLiteral("check"), office.name});
    EXPECT_EQ(again.exitCode, 0) << shown(again);
    EXPECT_EQ(again.out, sound);
}

TEST_P(DataToolOn, ACopyThatFailsPartWayLeavesTheTargetAsItWas) {
    officeAndHeldTarget(30, 900);
    // The certificates are all copied before the animals fail.
    failInsertsFrom(target, QStringLiteral("ANIM"), 600);

    const ToolRun failed = runTool({QStringLiteral("copy"), QStringLiteral("--replace"), office.name, target.name});
    // Exit code 1 is a failure of the data or the disk; standard output stays empty.
    EXPECT_EQ(failed.exitCode, 1) << shown(failed);
    EXPECT_EQ(failed.out, QString());
    // The message names the writing failure, carries the fault's own reason and ends by saying
    // that nothing was copied.
    EXPECT_TRUE(failed.err.contains(QStringLiteral(": writing failed: ")) &&
                failed.err.contains(QStringLiteral("disk gone")) &&
                failed.err.endsWith(QStringLiteral("; nothing was copied\n")))
        << shown(failed);
    // The certificates had already been written when the animals failed, and they are gone again:
    // the copy is all or nothing.
    EXPECT_EQ(everything(target), held);
}

TEST_P(DataToolOn, CheckNamesEachDamagedRecordByPositionAndNumberAndAMissingKey) {
    const Place damaged = place(QStringLiteral("damaged"));
    storeRecords(damaged, officeData(60, 1200, true));
    const ToolRun found = runTool({QStringLiteral("check"), damaged.name});
    EXPECT_EQ(found.exitCode, 4) << shown(found);
    // Unlike copy, check reports damage on standard output, each table's records before its
    // summary line.
    EXPECT_EQ(found.out,
              QStringLiteral("FORMA1: the record at position 17, number 1009, is damaged (100 bytes, not 3126)\n"
                             "FORMA1: the record at position 34, number 1005, is damaged (3200 bytes, not 3126)\n"
                             "FORMA1: the record at position 66, number 0, is damaged (0 bytes, not 3126)\n"
                             "FORMA1: 60 records, 3 damaged\n"
                             "ANIM: the record at position 445, number 1006, is damaged (50 bytes, not 110)\n"
                             "ANIM: 1200 records, 1 damaged\n"));
    EXPECT_EQ(found.err, QString());

    const Place sound = place(QStringLiteral("sound"));
    storeRecords(sound, officeData(60, 1200, false));
    const ToolRun clean = runTool({QStringLiteral("check"), sound.name});
    EXPECT_EQ(clean.exitCode, 0) << shown(clean);
    EXPECT_EQ(clean.out, QStringLiteral("FORMA1: 60 records, 0 damaged\nANIM: 1200 records, 0 damaged\n"));

    // With the key dropped, the records are still counted, 1200 and none damaged, yet the run
    // exits with 4.
    dropKey(sound, QStringLiteral("ANIM"));
    const ToolRun keyless = runTool({QStringLiteral("check"), sound.name});
    EXPECT_EQ(keyless.exitCode, 4) << shown(keyless);
    EXPECT_EQ(keyless.out, QStringLiteral("FORMA1: 60 records, 0 damaged\n"
                                          "ANIM: the key is missing or damaged; the program builds it again when it "
                                          "opens the table with write access\n"
                                          "ANIM: 1200 records, 0 damaged\n"));
}

// Every DataToolOn test runs once on files and once on the server, and the engine's name is added
// to the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DataToolOn, ::testing::Values(Engine::Files, Engine::Server),
                         store::test::engineName);

TEST_F(DataTool, EveryFailureSaysWhyWithItsExitCodeAndTheTargetKeepsWhatItHeld) {
    const Place office = folder(QStringLiteral("office"));
    storeRecords(office, officeData(5, 5, false));
    const Place target = folder(QStringLiteral("target"));
    storeRecords(target, officeData(2, 2, false));
    const QString held = everything(target);
    const Place empty = folder(QStringLiteral("empty"));
    const Place foreign = folder(QStringLiteral("foreign"));
    // A FORMA1.sqlite made of 4096 'x' bytes, which SQLite cannot open as a database.
    QFile notOurs(foreign.name + QStringLiteral("/FORMA1.sqlite"));
    ASSERT_TRUE(notOurs.open(QIODevice::WriteOnly));
    notOurs.write(QByteArray(4096, 'x'));
    notOurs.close();
    // This path is never created, and the check near the end confirms that no case created it.
    const QString missing = dir.file(QStringLiteral("missing"));
    // A regular file, used where a folder is expected.
    const QString file = foreign.name + QStringLiteral("/FORMA1.sqlite");
    // Its files are links to the office's: replacing its records would wipe
    // out the office's.
    const Place linked = folder(QStringLiteral("linked"));
    // The links are relative, so they point at the office folder next to this one.
    for (const QString& table : {QStringLiteral("FORMA1.sqlite"), QStringLiteral("ANIM.sqlite")})
        ASSERT_TRUE(QFile::link(QStringLiteral("../office/") + table, linked.name + QLatin1Char('/') + table));
    const QString officeHeld = everything(office);

    struct Case {
        QStringList arguments;
        int exitCode;
        QString says;
    };
    // Usage errors exit with 2 and errors in the data exit with 1. The last two cases reach the
    // target's own files, once through "..", once through links.
    const std::vector<Case> cases{
        {{}, 2, QStringLiteral("no command given\nUsage: kvendar-data copy")},
        {{QStringLiteral("move"), office.name, target.name}, 2, QStringLiteral("unknown command move")},
        {{QStringLiteral("copy"), office.name}, 2, QStringLiteral("copy takes a SOURCE and a TARGET")},
        {{QStringLiteral("copy"), QStringLiteral("--force"), office.name, target.name},
         2,
         QStringLiteral("unknown option --force")},
        {{QStringLiteral("check"), QStringLiteral("--replace"), office.name},
         2,
         QStringLiteral("unknown option --replace")},
        {{QStringLiteral("check")}, 2, QStringLiteral("check takes one SOURCE")},
        {{QStringLiteral("copy"), missing, target.name},
         1,
         QStringLiteral("source folder %1: no such folder").arg(missing)},
        {{QStringLiteral("copy"), QStringLiteral("--replace"), office.name, missing},
         1,
         QStringLiteral("target folder %1: no such folder").arg(missing)},
        {{QStringLiteral("check"), file}, 1, QStringLiteral("source folder %1: not a folder").arg(file)},
        {{QStringLiteral("copy"), QStringLiteral("--replace"), empty.name, target.name},
         1,
         QStringLiteral("source folder %1: it holds no data files (FORMA1.sqlite, ANIM.sqlite)").arg(empty.name)},
        {{QStringLiteral("copy"), QStringLiteral("--replace"), foreign.name, target.name},
         1,
         QStringLiteral("source folder %1: FORMA1 cannot be opened: ").arg(foreign.name)},
        {{QStringLiteral("copy"), QStringLiteral("--replace"), target.name, target.name + QStringLiteral("/../target")},
         1,
         QStringLiteral("the source and the target are the same data")},
        {{QStringLiteral("copy"), QStringLiteral("--replace"), office.name, linked.name},
         1,
         QStringLiteral("the source and the target are the same data")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << shown(run);
        EXPECT_EQ(run.out, QString());
        // The match is on the start of the message only, so a case can leave out the usage text or
        // an open error's reason that follows.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kvendar-data: ") + c.says)) << shown(run);
        // The target is compared after every case, not only at the end.
        EXPECT_EQ(everything(target), held);
    }
    EXPECT_FALSE(QFile::exists(missing));
    // The office is unchanged, including after the case whose target links to its files.
    EXPECT_EQ(everything(office), officeHeld);
}

// A name that reaches an existing folder is that folder, whatever it looks
// like: one that holds "=" as a connection string's words do, one that is
// written as a connection string, one whose bytes are no text at all.
TEST_F(DataTool, ANameThatReachesAFolderIsReadAsThatFolder) {
    const QByteArray names[] = {"eq=dir", "host=registry dbname=kvendar", "office\xff\xfe"};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        const Place made = folder(QStringLiteral("made"));
        storeRecords(made, officeData(5, 7, false));
        // The path is built from bytes because the last name cannot be held as text.
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        // POSIX rename takes the raw bytes, which Qt's own functions could not pass as they are.
        ASSERT_EQ(::rename(QFile::encodeName(made.name).constData(), path.constData()), 0);
        // The name is passed to the tool as raw bytes.
        const ToolRun checked = runTool(QList<QByteArray>{"check", name});
        EXPECT_EQ(checked.exitCode, 0) << shown(checked);
        EXPECT_EQ(checked.out, QStringLiteral("FORMA1: 5 records, 0 damaged\nANIM: 7 records, 0 damaged\n"));
        const Place back = folder(QStringLiteral("back"));
        // "back" is given as a relative name for the folder made just above.
        const ToolRun copied = runTool(QList<QByteArray>{"copy", name, "back"});
        EXPECT_EQ(copied.exitCode, 0) << shown(copied);
        // One line per record, so seven lines mean all seven animals were copied.
        EXPECT_EQ(recordOrder(back, QStringLiteral("ANIM")).count(QLatin1Char('\n')), 7);
        // Under a name Qt can reach, to be removed.
        ASSERT_EQ(::rename(path.constData(), QFile::encodeName(made.name).constData()), 0);
        // Both folders are removed so that the next name starts again from new "made" and "back"
        // folders.
        ASSERT_TRUE(QDir(made.name).removeRecursively() && QDir(back.name).removeRecursively());
    }
}

// A process died in the middle of a write to the office's certificates and
// left its rollback journal: check, which only reads, names that, and not a
// read-only file.
TEST_F(DataTool, AWriteLeftUnfinishedIsNamedAsSuch) {
    const Place office = folder(QStringLiteral("office"));
    storeRecords(office, officeData(5, 5, false));
    const QString certificates = QDir(office.name).absoluteFilePath(QStringLiteral("FORMA1.sqlite"));
    // The lambda runs in a child process. The armed fault kills it in the middle of the write, so
    // its text is never returned and inChild yields an empty string.
    ASSERT_EQ(store::test::inChild([&] {
                  store::test::FaultyDisk disk;
                  disk.arm(store::test::Fault::ProcessDies, certificates);
                  storeCertificate(office);
                  return QStringLiteral("the write ended");
              }),
              QString());
    const ToolRun checked = runTool({QStringLiteral("check"), office.name});
    // The folder is named with exit code 1, and the message tells how to roll the write back.
    EXPECT_EQ(checked.exitCode, 1) << shown(checked);
    EXPECT_EQ(checked.err, QStringLiteral("kvendar-data: source folder %1: FORMA1 cannot be opened: an unfinished "
                                          "write was left; open it once with write access to roll it back\n")
                               .arg(office.name));
}

// Disks of the test's own: a full one, where a copy fails and leaves the
// target as it was and the disk's space free again, whether the copy made
// the target's files or found them there; and a read-only one, which is
// named as such.
TEST_F(DataTool, ACopyOntoAFullOrReadOnlyDiskSaysWhyAndLeavesNothingBehind) {
    const Place office = folder(QStringLiteral("office"));
    // 2000 certificates is meant to be more than the small disk can hold.
    storeRecords(office, officeData(2000, 100, false));
    const Place small = folder(QStringLiteral("small"));
    storeRecords(small, officeData(3, 3, false));
    struct Case {
        const char* what;
        kv::test::SmallDisk::Access access;
        bool held;  // the target holds the small register before
        QString says;
    };
    const Case cases[] = {
        {"a new folder on a full disk", kv::test::SmallDisk::Access::ReadWrite, false,
         QStringLiteral("writing failed: the disk is full; nothing was copied")},
        {"a register on a full disk", kv::test::SmallDisk::Access::ReadWrite, true,
         QStringLiteral("writing failed: the disk is full; nothing was copied")},
        {"a read-only disk", kv::test::SmallDisk::Access::ReadOnly, false,
         QStringLiteral("FORMA1 cannot be made: the folder the file is in is read-only")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 2 << 20 is 2097152 bytes, a 2 MiB disk.
        const kv::test::SmallDisk disk(dir.file(QStringLiteral("disk")), 2 << 20, c.access);
        // Where the disk cannot be mounted, the rest of the test is skipped with the reason.
        if (!disk.mounted()) GTEST_SKIP() << disk.whyNot().toStdString();
        const Place target{disk.folder(), false};
        // In the held case the small register is copied onto the disk first, so the target's files
        // already exist.
        if (c.held) {
            ASSERT_EQ(runTool({QStringLiteral("copy"), small.name, target.name}).exitCode, 0);
        }
        // Hidden files are listed too, so a journal or temporary file left behind would show up in
        // the comparison below.
        const QStringList files = QDir(target.name).entryList(QDir::Files | QDir::Hidden);
        const QString before = c.held ? everything(target) : QString();
        const qint64 free = disk.freeBytes();

        const ToolRun failed = runTool({QStringLiteral("copy"), QStringLiteral("--replace"), office.name, target.name});
        EXPECT_EQ(failed.exitCode, 1) << shown(failed);
        EXPECT_EQ(failed.err, QStringLiteral("kvendar-data: target folder %1: %2\n").arg(target.name, c.says));
        EXPECT_EQ(QDir(target.name).entryList(QDir::Files | QDir::Hidden), files);
        // Free space must come back to exactly what it was, so no partly written data stays on the
        // disk.
        EXPECT_EQ(disk.freeBytes(), free);
        if (c.held) {
            EXPECT_EQ(everything(target), before);
        }
    }
}

TEST_F(DataTool, AServerThatCannotBeReachedOrRefusesTheLoginIsNamedWithTheReasonOnPostgreSQL) {
    const Place office = folder(QStringLiteral("office"));
    storeRecords(office, officeData(5, 5, false));
    const Place server = newDatabase();
    // The host is a path in the test directory that does not exist, which the PostgreSQL client
    // library takes as a socket directory and cannot reach.
    const QString unreachable =
        QStringLiteral("host=%1 dbname=office user=vet password=secret").arg(dir.file(QStringLiteral("nothing")));
    // Same connection, but with a login name the server does not know.
    const QString stranger =
        QString(server.name).replace(QStringLiteral("user=postgres"), QStringLiteral("user=stranger"));

    struct Case {
        QStringList arguments;
        QString says;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("copy"), unreachable, office.name},
         QStringLiteral("source server: FORMA1 cannot be opened: the server could not be reached: ")},
        {{QStringLiteral("copy"), office.name, unreachable},
         QStringLiteral("target server: FORMA1 cannot be opened: the server could not be reached: ")},
        {{QStringLiteral("check"), stranger},
         QStringLiteral(
             "source server: FORMA1 cannot be opened: the server refused the login: role \"stranger\" does not exist")},
        {{QStringLiteral("check"), newDatabase().name},
         QStringLiteral("source server: the database holds no tables of the program")},
        {{QStringLiteral("copy"), server.name, server.name},
         QStringLiteral("the source and the target are the same data")},
    };
    // The records are stored after the cases are built; the empty database in the fourth case is a
    // separate one.
    storeRecords(server, officeData(1, 1, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, 1) << shown(run);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kvendar-data: ") + c.says)) << shown(run);
        // The connection string has a password in it, and the error must not repeat it.
        EXPECT_FALSE(run.err.contains(QStringLiteral("secret"))) << "a password is never repeated";
    }
}

TEST_F(DataTool, ProgressShowsOnATerminalAndNowhereElse) {
    const Place office = folder(QStringLiteral("office"));
    storeRecords(office, officeData(40, 1100, false));
    const QStringList copy{QStringLiteral("copy"), QStringLiteral("--replace"), office.name,
                           folder(QStringLiteral("target")).name};

    const ToolRun piped = runTool(copy);
    ASSERT_EQ(piped.exitCode, 0) << shown(piped);
    // Without a terminal, standard error stays empty on success.
    EXPECT_EQ(piped.err, QString());

    const ToolRun onTerminal = runToolOnTerminal(copy);
    ASSERT_EQ(onTerminal.exitCode, 0) << shown(onTerminal);
    EXPECT_EQ(onTerminal.out, piped.out);
    // 500 of 1100 is 45.45 percent, shown as 45, so the percentage is rounded down.
    for (const char* step : {"Copying FORMA1: 0 of 40 records (0%)", "Copying FORMA1: 40 of 40 records (100%)",
                             "Copying ANIM: 500 of 1100 records (45%)", "Copying ANIM: 1100 of 1100 records (100%)"})
        EXPECT_TRUE(onTerminal.err.contains(QLatin1String(step))) << step << "\n" << shown(onTerminal);
    // A carriage return followed by the erase-to-end-of-line escape clears the progress line.
    EXPECT_TRUE(onTerminal.err.endsWith(QStringLiteral("\r\033[K"))) << "the line is wiped once done";
}

}  // namespace
}  // namespace kv::datatool::test
