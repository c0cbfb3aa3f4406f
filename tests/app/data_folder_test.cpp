// The folder the data files are kept in: Folder= of [Store] wherever the
// program starts, else the user's own data folder from the menu and the
// current directory from a terminal; a folder that cannot be used is named
// with its reason and the program does not go on.
#include "app/data_folder.h"
#include "platform/ini/ini_class.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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

TEST_F(DataFolder, AFolderThatCannotBeUsedIsNamedWithItsReasonAndTheProgramGoesNoFurther) {
    QFile file(dir.file(QStringLiteral("taken")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString folder;
        QString reason;
    };
    for (const Case& c : {Case{dir.file(QStringLiteral("taken")), QStringLiteral("it is a file, not a folder")},
                          Case{dir.file(QStringLiteral("taken/data")), QStringLiteral("it cannot be made")}}) {
        SCOPED_TRACE(c.folder.toStdString());
        presenter.clear();
        setFolder(c.folder);
        EXPECT_FALSE(enterDataFolder(kSettings, StartedFrom::Menu));
        EXPECT_EQ(QDir::currentPath(), dir.path());
        ASSERT_EQ(presenter.shown().size(), 1u);
        EXPECT_EQ(presenter.shown()[0].title, QStringLiteral("Data Folder"));
        EXPECT_EQ(presenter.shown()[0].icon, errors::MessageIcon::Hand);
        const QString text = presenter.shown()[0].text;
        EXPECT_TRUE(text.contains(c.folder)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Folder= in the section [Store]"))) << text.toStdString();
    }
}

TEST(StartedFrom, OnlyTheMenusOptionAfterTheProgramsNameCounts) {
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar")}), StartedFrom::Terminal);
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar"), kFromMenuOption}), StartedFrom::Menu);
    EXPECT_EQ(startedFrom({kFromMenuOption}), StartedFrom::Terminal);
    EXPECT_EQ(startedFrom({QStringLiteral("kvendar"), QStringLiteral("--other")}), StartedFrom::Terminal);
}

}  // namespace
}  // namespace kv
