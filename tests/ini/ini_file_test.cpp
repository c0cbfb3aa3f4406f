// Where the INI file lives, its list of sections, files that cannot be read,
// and two processes writing at once.
#include "tests/support/scripted_presenter.h"
#include "tests/ini/ini_fixture.h"
#include "tests/support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::ini {
namespace {

// For each case, the test sets XDG_CONFIG_HOME and expects this path below the temporary
// directory. An absolute value is used in full, an unset one falls back to HOME/.config, and a
// relative one is passed on as is yet still lands in HOME/.config.
TEST(IniLocation, TheFileLivesInTheUsersConfigurationDirectoryWhichIsMadeIfMissing) {
    test::TempDirScope temp;
    // qputenv changes the whole process, so HOME is put back at the end for the tests that follow.
    const QByteArray previousHome = qgetenv("HOME");
    const struct {
        const char* configHome;  // nullptr: unset
        const char* expected;    // below the temporary directory
    } cases[] = {
        {"/deep/config/home", "deep/config/home/Kvendar.INI"},
        {nullptr, "home/.config/Kvendar.INI"},
        {"relative/ignored", "home/.config/Kvendar.INI"},
    };
    qputenv("HOME", temp.file("home").toLocal8Bit());
    for (const auto& c : cases) {
        // An absolute case value has the temporary directory put in front of it. For example,
        // "/deep/config/home" becomes the temporary path plus that text, which matches the
        // expected "deep/config/home/Kvendar.INI".
        if (c.configHome)
            qputenv("XDG_CONFIG_HOME", c.configHome[0] == '/' ? (temp.path() + c.configHome).toLocal8Bit()
                                                                 : QByteArray(c.configHome));
        else
            qunsetenv("XDG_CONFIG_HOME");
        // A fresh manager for each case, so that INIT reads the environment as this case set it.
        INICLASS ini;
        ini.INIT("Kvendar.INI");
        EXPECT_EQ(ini.filePath(), temp.file(c.expected));
        // Only a write proves that the missing directories are made, so the check for the file
        // comes after it.
        EXPECT_TRUE(ini.update("Main", "XPos", "1"));
        EXPECT_TRUE(QFileInfo::exists(temp.file(c.expected))) << c.expected;
    }
    qputenv("HOME", previousHome);
}

TEST_F(IniFixture, TheListOfSectionsRoundTripsThroughTheFile) {
    write("[__Dont_Touch_Me__]\nSectors=Main,Zast\n");
    INICLASS manager;
    manager.INIT("Kvendar.INI");
    EXPECT_EQ(manager.sectors(), (QStringList{"Main", "Zast"}));

    // Saving a new window's placement adds its section to the list. "MAIN" matches "Main" whatever
    // the case and adds nothing. A plain update of a key adds nothing either, so the list grows by
    // BrowseForma_1 alone.
    ASSERT_TRUE(manager.UPDATE("BrowseForma_1", {1, 2, 3, 4, false, false}, true));
    ASSERT_TRUE(manager.UPDATE("MAIN", {}, true));
    ASSERT_TRUE(manager.update("NotAWindow", "Key", "1"));
    EXPECT_EQ(manager.sectors(), (QStringList{"Main", "Zast", "BrowseForma_1"}));

    // The fixture's own manager stands in for a second program and writes a longer list to the
    // file.
    ASSERT_TRUE(ini.update("__Dont_Touch_Me__", "Sectors", "Main,Zast,Rep_data"))
        << "another copy of the program wrote its list meanwhile";
    // KILL does not overwrite the list with its own. It keeps the file's list and appends only the
    // names this manager added, so Rep_data survives.
    manager.KILL();
    EXPECT_TRUE(manager.sectors().isEmpty());
    EXPECT_TRUE(manager.filePath().isEmpty());
    EXPECT_FALSE(manager.update("Main", "XPos", "1")) << "nothing is written after KILL";
    EXPECT_TRUE(contents().startsWith("[__Dont_Touch_Me__]\nSectors=Main,Zast,Rep_data,BrowseForma_1\n"));

    // A new manager reads the merged list back from the file.
    INICLASS next;
    next.INIT("Kvendar.INI");
    EXPECT_EQ(next.sectors(), (QStringList{"Main", "Zast", "Rep_data", "BrowseForma_1"}));
}

TEST_F(IniFixture, AFileThatCannotBeReadReadsAsEmptyAndIsNeverReplaced) {
    // A directory stands where the file should be. Reads find nothing, writes report failure, and
    // the directory is not replaced.
    ASSERT_TRUE(QDir().mkpath(path()));  // a directory where the file should be
    EXPECT_EQ(ini.fetch("Main", "XPos"), std::nullopt);
    EXPECT_FALSE(ini.FETCH("Main").x.has_value());
    EXPECT_FALSE(ini.update("Main", "XPos", "1"));
    EXPECT_FALSE(ini.UPDATE("Main", {1, 2, 3, 4, false, false}, true));
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// The mode is set to 0640 before the change and is expected unchanged after it. The configuration
// directory may then hold only the file and its lock file, so no temporary file from the write is
// left behind.
TEST_F(IniFixture, WritesLeaveNoTemporaryFilesAndKeepThePermissions) {
    write("[Main]\nXPos=1\n");
    const QByteArray file = QFile::encodeName(path());
    ASSERT_EQ(chmod(file.constData(), 0640), 0);
    ASSERT_TRUE(ini.update("Main", "XPos", "2"));
    struct stat status {};
    ASSERT_EQ(stat(file.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(QDir(temp.file("config")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Kvendar.INI", "Kvendar.INI.lock"}));
}

TEST_F(IniFixture, TwoProcessesWritingDifferentSectionsLoseNothing) {
    constexpr int kKeysEach = 150;
    // Each call writes 150 keys to one section. A key lost to the other process's write would
    // later show up in the missing count.
    auto writeKeys = [](INICLASS& manager, const QString& section) {
        bool allWritten = true;
        for (int i = 0; i < kKeysEach; ++i)
            allWritten = manager.update(section, QStringLiteral("Key%1").arg(i), QString::number(i)) && allWritten;
        return allWritten;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child makes its own manager on the same file, so the two processes share nothing but the
    // file and its lock.
    if (child == 0) {
        INICLASS own;
        own.INIT("Kvendar.INI");
        // _exit leaves the child without running test-framework or static teardown, and its exit
        // code carries the result.
        _exit(writeKeys(own, "Child") ? 0 : 1);
    }
    EXPECT_TRUE(writeKeys(ini, "Parent"));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // All 300 keys are read back through the parent's manager, after the child has ended.
    int missing = 0;
    for (const char* section : {"Parent", "Child"})
        for (int i = 0; i < kKeysEach; ++i)
            if (ini.fetch(section, QStringLiteral("Key%1").arg(i)) != QString::number(i)) ++missing;
    EXPECT_EQ(missing, 0);
}

// Another process holds the lock and never lets go: an access waits a
// bounded time, a read then goes on without the lock and a change is given
// up, which is said once; the next accesses do not wait until the lock is
// free again, and then changes are saved.
TEST_F(IniFixture, ALockAnotherProcessKeepsCostsABoundedWaitAndIsSaidOnce) {
    write("[Main]\nXPos=1\n");
    errors::ScriptedPresenter presenter;
    // With the default action for SIGALRM, the process ends after 60 seconds if the wait never
    // finishes.
    alarm(60);  // a wait without end fails the test rather than hanging it
    // flock locks belong to an open file description. This separate open therefore blocks the
    // manager's own lock, even inside the same process.
    const int held = ::open(QFile::encodeName(path() + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    ini.setLockWait(std::chrono::milliseconds(100));

    // After the bounded wait, reads go on without the lock and still see the file. Both kinds of
    // change are refused, the file keeps its bytes, and the user is told only once.
    EXPECT_EQ(ini.fetch("Main", "XPos"), "1");
    EXPECT_FALSE(ini.update("Main", "XPos", "2"));
    EXPECT_EQ(ini.FETCH("Main").x, 1);
    EXPECT_FALSE(ini.UPDATE("Main", {5, 6, 7, 8, false, false}, true));
    EXPECT_EQ(contents(), "[Main]\nXPos=1\n");
    EXPECT_EQ(presenter.titles(), QStringList{"Settings Not Saved"});
    EXPECT_EQ(presenter.shown()[0].text,
              path() + " is locked by another program, so window positions and sizes are not saved while it stays locked.");

    // Closing the descriptor releases the lock, so the next change is saved without a wait.
    close(held);
    EXPECT_TRUE(ini.update("Main", "XPos", "3"));
    EXPECT_EQ(contents(), "[Main]\nXPos=3\n");
    alarm(0);
}

}  // namespace
}  // namespace kv::ini
