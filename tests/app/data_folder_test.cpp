// The folder the data files are kept in: Folder= of [Store] wherever the
// program starts, else the user's own data folder from the menu and the
// current directory from a terminal; a folder that cannot be made, entered
// or (with the tables in data files) written is named with the system's
// reason and the program does not go on.
#include "app/data_folder.h"
#include "platform/ini/ini_class.h"
#include "tests/support/child_process.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace kv {
namespace {

// An environment variable set (or, with nullopt, unset) for a scope.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const std::optional<QString>& value)
        : name_(name), previous_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~EnvironmentScope() {
        if (wasSet_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray previous_;
    bool wasSet_;
};

// A user with a home folder of their own in a test's folder, their
// Kvendar.INI holding folder as Folder= (nullopt: no such key).
class DataFolder : public ::testing::Test {
protected:
    void setFolder(const std::optional<QString>& folder) {
        ini::INICLASS settings;
        settings.INIT(kSettings);
        if (folder) {
            ASSERT_TRUE(settings.update(kStoreSection, kFolderKey, *folder));
        }
    }
    QString under(const QString& relative) const { return QDir::cleanPath(dir.file(relative)); }

    const QString kSettings = QStringLiteral("Kvendar.INI");
    test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    EnvironmentScope home{"HOME", dir.file(QStringLiteral("home"))};
};

TEST_F(DataFolder, StartsInTheFolderTheIniNamesElseTheUsersOwnFromTheMenuElseWhereItWasStarted) {
    struct Case {
        const char* name;
        StartedFrom from;
        std::optional<QString> folder;   // Folder= in [Store]
        std::optional<QString> dataHome; // XDG_DATA_HOME under the test's folder
        QString expected;                // under the test's folder
    };
    const std::vector<Case> cases{
        {"terminal, nothing set", StartedFrom::Terminal, {}, {}, QStringLiteral(".")},
        {"menu, default data home", StartedFrom::Menu, {}, {}, QStringLiteral("home/.local/share/kvendar")},
        {"menu, own data home", StartedFrom::Menu, {}, QStringLiteral("xdg"), QStringLiteral("xdg/kvendar")},
        {"menu, blank Folder=", StartedFrom::Menu, QStringLiteral("  "), {}, QStringLiteral("home/.local/share/kvendar")},
        {"menu, absolute Folder=", StartedFrom::Menu, QStringLiteral("@/office/data"), QStringLiteral("xdg"),
         QStringLiteral("office/data")},
        {"terminal, absolute Folder=", StartedFrom::Terminal, QStringLiteral("@/office/data"), {},
         QStringLiteral("office/data")},
        {"terminal, Folder= from home", StartedFrom::Terminal, QStringLiteral("Документы/ветслужба"), {},
         QStringLiteral("home/Документы/ветслужба")},
        {"menu, Folder= with ~", StartedFrom::Menu, QStringLiteral("~/kv"), {}, QStringLiteral("home/kv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir::setCurrent(dir.path());
        QFile::remove(dir.file(QStringLiteral("config/Kvendar.INI")));
        const std::optional<QString> folder =
            c.folder ? std::optional(QString(*c.folder).replace(QLatin1Char('@'), dir.path())) : std::nullopt;
        setFolder(folder);
        EnvironmentScope dataHome("XDG_DATA_HOME",
                                  c.dataHome ? std::optional(dir.file(*c.dataHome)) : std::nullopt);

        ASSERT_TRUE(enterDataFolder(kSettings, c.from));
        EXPECT_EQ(QDir::currentPath(), under(c.expected));
        EXPECT_TRUE(presenter.shown().empty());
    }
}

// A folder the start is given, as it is set up beside the test's folder.
struct FolderCase {
    const char* name;
    std::optional<QString> folder;  // Folder=, under the test's folder; nullopt: started in startIn
    QString startIn;                // the current directory at start, under the test's folder
    bool server;                    // Server= names a database server
    QString reason;                 // what the message gives as the reason; empty: the start goes on
};

// What the start did with each case, run in a child process so that
// whatever it does with the process (its current directory, its user, its
// mounts) stays there: whether the start went on, its message ("" when
// none), and the folder it was in afterwards.
struct StartSeen {
    bool entered;
    QString message;
    QString current;
};

class UnusableFolder : public DataFolder {
protected:
    // Runs the cases in a child; prepare runs there first, and answers why
    // the cases cannot run there, or "".
    std::vector<StartSeen> startsIn(const std::vector<FolderCase>& cases, const std::function<QString()>& prepare,
                                    bool unprivileged) {
        // The user nobody reads the test's folder and writes its settings.
        chmod(QFile::encodeName(dir.path()).constData(), 0755);
        chmod(QFile::encodeName(dir.file(QStringLiteral("config"))).constData(), 0777);
        const QString seen = test::inChild(
            [&] {
                if (const QString cannot = prepare(); !cannot.isEmpty()) return kCannot + cannot;
                QStringList results;
                for (const FolderCase& c : cases) {
                    QFile::remove(dir.file(QStringLiteral("config/Kvendar.INI")));
                    setFolder(c.folder ? std::optional(under(*c.folder)) : std::nullopt);
                    if (c.server) setServer();
                    QDir::setCurrent(under(c.startIn));
                    presenter.clear();
                    const bool entered = enterDataFolder(kSettings, StartedFrom::Terminal);
                    const QString message = presenter.shown().empty() ? QString() : presenter.shown()[0].text;
                    results << QString::number(entered) + kField + message + kField + QDir::currentPath();
                }
                return results.join(kRecord);
            },
            unprivileged);
        if (seen.startsWith(kCannot)) {
            cannot_ = seen.mid(kCannot.size());
            return {};
        }
        std::vector<StartSeen> result;
        for (const QString& record : seen.split(kRecord)) {
            const QStringList fields = record.split(kField);
            result.push_back({fields.value(0) == QStringLiteral("1"), fields.value(1), fields.value(2)});
        }
        return result;
    }

    void expectStarts(const std::vector<FolderCase>& cases, const std::vector<StartSeen>& seen) {
        ASSERT_EQ(seen.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const FolderCase& c = cases[i];
            SCOPED_TRACE(c.name);
            const QString folder = under(c.folder.value_or(c.startIn));
            EXPECT_EQ(seen[i].entered, c.reason.isEmpty());
            if (c.reason.isEmpty()) {
                EXPECT_EQ(seen[i].message, QString());
                EXPECT_EQ(seen[i].current, folder);
                continue;
            }
            EXPECT_EQ(seen[i].message, QStringLiteral("The data folder %1 cannot be used: %2.|Name another one with "
                                                      "Folder= in the section [Store] of %3. The program ends now.")
                                           .arg(folder, c.reason, dir.file(QStringLiteral("config/Kvendar.INI"))));
        }
    }

    void setServer() {
        ini::INICLASS settings;
        settings.INIT(kSettings);
        settings.update(kStoreSection, QStringLiteral("Server"), QStringLiteral("host=registry.office dbname=kv"));
    }

    QString cannot_;  // why the child could not run the cases

private:
    inline static const QString kCannot = QStringLiteral("cannot: ");
    inline static const QString kField = QStringLiteral("\x1f");
    inline static const QString kRecord = QStringLiteral("\x1e");
};

void makeFolder(const QString& path, mode_t mode) {
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Permissions hold only for a user other than root: the cases run in a
// child that drops root to nobody when the tests run as root.
TEST_F(UnusableFolder, IsNamedWithTheSystemsReasonAndTheProgramGoesNoFurther) {
    QFile file(dir.file(QStringLiteral("taken")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    makeFolder(dir.file(QStringLiteral("open")), 0777);
    makeFolder(dir.file(QStringLiteral("locked")), 0555);
    makeFolder(dir.file(QStringLiteral("shut")), 0000);
    // An archive the store opens read-only, saying so as each table opens;
    // a folder missing one file would have to be written to make it.
    for (const char* folder : {"archive", "half"}) {
        makeFolder(dir.file(QLatin1String(folder)), 0755);
        for (const char* file : {"FORMA1.sqlite", "ANIM.sqlite"}) {
            if (QLatin1String(folder) == QLatin1String("half") && QLatin1String(file) == QLatin1String("ANIM.sqlite"))
                continue;
            QFile data(dir.file(QStringLiteral("%1/%2").arg(QLatin1String(folder), QLatin1String(file))));
            ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        }
        ASSERT_EQ(chmod(QFile::encodeName(dir.file(QLatin1String(folder))).constData(), 0555), 0);
    }
    const QString no = QString();
    const std::vector<FolderCase> cases{
        {"a file", QStringLiteral("taken"), no, false, QStringLiteral("it is a file, not a folder")},
        {"below a file", QStringLiteral("taken/data"), no, false,
         QStringLiteral("it cannot be made (not a directory)")},
        {"below a folder the user may not write", QStringLiteral("locked/data"), no, false,
         QStringLiteral("it cannot be made (permission denied)")},
        {"a folder the user may not write", QStringLiteral("locked"), no, false,
         QStringLiteral("it cannot be written (permission denied)")},
        {"a folder the user may not enter", QStringLiteral("shut"), no, false,
         QStringLiteral("it cannot be opened (permission denied)")},
        {"started in a folder the user may not write", std::nullopt, QStringLiteral("locked"), false,
         QStringLiteral("it cannot be written (permission denied)")},
        {"a folder the user may not write that holds both data files", QStringLiteral("archive"), no, false, no},
        {"a folder the user may not write that lacks a data file", QStringLiteral("half"), no, false,
         QStringLiteral("it cannot be written (permission denied)")},
        {"a folder the user may write", QStringLiteral("open"), no, false, no},
        {"a made folder", QStringLiteral("open/new/data"), no, false, no},
        {"tables on a server: a folder the user may not write", QStringLiteral("locked"), no, true, no},
        {"tables on a server: started in it", std::nullopt, QStringLiteral("locked"), true, no},
    };
    expectStarts(cases, startsIn(cases, [] { return QString(); }, true));
}

// A read-only mount stops root too: the cases run in a child with a mount
// namespace of its own, where a read-only file system can be mounted.
TEST_F(UnusableFolder, OnAReadOnlyFileSystemIsNamedWithTheSystemsReason) {
    const QString mountPoint = dir.file(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const auto mountReadOnly = [&mountPoint]() -> QString {
        const QByteArray at = QFile::encodeName(mountPoint);
        if (unshare(CLONE_NEWNS) != 0) return QStringLiteral("no mount namespace may be made here");
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("kvendar-test", at.constData(), "tmpfs", 0, "size=64k") != 0 ||
            !QDir().mkpath(mountPoint + QStringLiteral("/data")) ||
            mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return QStringLiteral("no read-only file system may be mounted here");
        return QString();
    };
    const QString no = QString();
    const std::vector<FolderCase> cases{
        {"on it", QStringLiteral("readonly/data"), no, false,
         QStringLiteral("it cannot be written (read-only file system)")},
        {"to be made on it", QStringLiteral("readonly/new"), no, false,
         QStringLiteral("it cannot be made (read-only file system)")},
        {"started in it", std::nullopt, QStringLiteral("readonly/data"), false,
         QStringLiteral("it cannot be written (read-only file system)")},
        {"tables on a server", QStringLiteral("readonly/data"), no, true, no},
    };
    const std::vector<StartSeen> seen = startsIn(cases, mountReadOnly, false);
    if (!cannot_.isEmpty()) GTEST_SKIP() << cannot_.toStdString();
    expectStarts(cases, seen);
}

TEST(StartedFrom, OnlyTheMenusOptionAfterTheProgramsNameCounts) {
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar")}), StartedFrom::Terminal);
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar"), kFromMenuOption}), StartedFrom::Menu);
    EXPECT_EQ(startedFrom({kFromMenuOption}), StartedFrom::Terminal);
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar"), QStringLiteral("--other")}), StartedFrom::Terminal);
}

}  // namespace
}  // namespace kv
