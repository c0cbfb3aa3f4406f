// The program as main() runs it, from start to end, on the offscreen display:
// the order of its steps, the values every variable starts with, the
// procedures it registers, and that nothing outlives the INI manager.
#include "app/main_program.h"
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/browse/list_model.h"
#include "platform/store/busy_wait.h"
#include "platform/store/file_store.h"
#include "platform/store/server_store.h"
#include "platform/system/file_system.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/printer_offset.h"
#include "platform/window/window.h"
#include "tests/support/fake_system_settings.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"
#include "tests/window/window_test_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace kv {
namespace {

using Call = system::FakeSystemSettings::Call;
using test::menuItem;
using test::openWindowOf;
using test::settleUntil;

class ProgramStart : public ::testing::Test {
protected:
    // Runs the program with the settings file in the test's folder; once the
    // frame is open, whileOpen runs (between the program's events), and then
    // the frame is closed by its close box.
    void run(system::SystemSettings& desktop, const std::function<void(window::Window& frame)>& whileOpen,
             StartedFrom from = StartedFrom::Terminal) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Main")) != nullptr; }));
            window::Window& frame = *openWindowOf(QStringLiteral("Main"));
            whileOpen(frame);
            frame.post(window::EVENT_CloseWindow, 0, 0);
        });
        EXPECT_EQ(runProgram({presenter, desktop}, settingsFile(), from), 0);
        EXPECT_TRUE(threads::liveThreads().empty());
        EXPECT_EQ(presenter.titles(), expectedMessages);
    }
    void run(const std::function<void(window::Window& frame)>& whileOpen, StartedFrom from = StartedFrom::Terminal) {
        system::FakeSystemSettings desktop(std::nullopt);
        run(desktop, whileOpen, from);
    }
    QString settingsFile() const { return dir.file(QStringLiteral("Kvendar.INI")); }

    test::TempDirScope dir;
    errors::ScriptedPresenter presenter;
    QStringList expectedMessages;  // the titles of the boxes a run shows
};

TEST_F(ProgramStart, FullWindowDragIsSwitchedOffWhileTheFrameRunsAndOnAgainAfter) {
    struct Case {
        std::optional<long> setting;
        std::vector<Call> callsWhileOpen;
        std::vector<Call> calls;
    };
    const std::vector<Call> read{{Call::Kind::Read}};
    const std::vector<Call> off{{Call::Kind::Read}, {Call::Kind::Set, false, true}};
    const Case cases[] = {
        {1, off, {{Call::Kind::Read}, {Call::Kind::Set, false, true}, {Call::Kind::Set, true, true}}},
        {0, read, read},
        {std::nullopt, read, read},
    };
    for (const Case& c : cases) {
        system::FakeSystemSettings desktop(c.setting);
        LCURRENTFDSETTING = 0;
        run(desktop, [&](window::Window&) {
            EXPECT_EQ(desktop.calls(), c.callsWhileOpen);
            EXPECT_EQ(desktop.dragFullWindows().value_or(0), 0) << "off while the frame runs";
        });
        EXPECT_EQ(desktop.calls(), c.calls);
        EXPECT_EQ(desktop.dragFullWindows(), c.setting) << "as it was once the program has ended";
    }
}

TEST_F(ProgramStart, VariablesStartBlankOrFromTheInstallationAndEachThreadGetsItsOwnObjects) {
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Installation]\nZ1=Тульская область\nZ5=Начальник станции\n");
    ini.close();
    P3.setText(u"left over");
    Z6.setText(u"left over");
    COMMENT.setText(u"Выдано");
    COPYBUFFER.slot(QStringLiteral("F2")).setText(u"left over");
    run([](window::Window&) {
        EXPECT_EQ(Z1.text(), QStringLiteral("Тульская область"));
        EXPECT_EQ(Z5.text(), QStringLiteral("Начальник станции"));
        EXPECT_TRUE(Z6.isBlank());
        EXPECT_TRUE(P3.isBlank());
        EXPECT_TRUE(COMMENT.isBlank());
        EXPECT_EQ(COPYBUFFER.slot(QStringLiteral("F2")).raw(), QByteArray(91, ' '));
        EXPECT_EQ(NFORM.value(), 0);
        EXPECT_EQ(DATAV.value(), 0);

        // A thread starts with its own cleared objects, whatever another
        // thread left in its own, but sees the program-wide ones as left.
        threads::START([] {
            GLOBALREQUEST() = 2;
            threadTables().FRM_RECORD.setNumber(FRM_NOMSV, 77);
            NFORM.set(1234);
        }, 25000);
        bool checked = false;
        threads::START([&checked] {
            EXPECT_EQ(GLOBALREQUEST(), 0);
            EXPECT_EQ(GLOBALRESPONSE(), 0);
            EXPECT_EQ(VCRREQUEST(), 0);
            EXPECT_EQ(threadTables().FRM_RECORD.number(FRM_NOMSV), 0);
            EXPECT_NE(threadTables().ACCESS_FORMA1, nullptr);
            EXPECT_FALSE(threadTables().ACCESS_FORMA1->isOpen()) << "tables open only when a window uses them";
            EXPECT_EQ(NFORM.value(), 1234);
            checked = true;
        }, 25000);
        EXPECT_TRUE(checked);
    });
}

TEST_F(ProgramStart, ALockedDataFileIsWaitedForWhileTheOtherThreadsGoOn) {
    run([](window::Window&) {
        bool waited = false;
        threads::START([&waited] {
            store::busyWait(50);
            waited = true;
        }, 0);
        EXPECT_FALSE(waited) << "the thread yields while it waits";
        EXPECT_TRUE(settleUntil([&waited] { return waited; }));
    });
}

// The frame's menus start every window through the procedures the program
// registered; a window of its own beside the frame still open when the frame
// closes is closed, and saves its place, before the INI manager goes.
TEST_F(ProgramStart, EveryMenuChoiceOpensItsWindowOnAThreadOfItsOwn) {
    struct Choice {
        const char* item;
        const char* procedure;
    };
    const Choice choices[] = {
        {"Подготовка и печать 'Форма №1'", "BrowseForma_1"},
        {"Отчет о выданных документах", "Rep_data"},
        {"О программе", "Zast"},
    };
    run([&](window::Window& frame) {
        for (const Choice& choice : choices) {
            const std::vector<int> live = threads::liveThreads();
            const std::set<int> before(live.begin(), live.end());
            QAction* item = menuItem(frame, QString::fromUtf8(choice.item));
            ASSERT_NE(item, nullptr) << choice.item;
            item->trigger();
            EXPECT_TRUE(settleUntil([&] { return openWindowOf(QLatin1String(choice.procedure), before); }))
                << choice.procedure;
        }
    });
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray content = ini.readAll();
    EXPECT_TRUE(content.contains("[Rep_data]")) << content.constData();
    EXPECT_TRUE(content.contains("Main,Rep_data\n")) << "listed after the frame: " << content.constData();
}

// Printing reads each printer's offset from the program's INI file while the
// program runs, and from nowhere once it has ended.
TEST_F(ProgramStart, PrinterOffsetsComeFromTheProgramsIniFileWhileItRuns) {
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Printer PDF file]\nXOffset=2.0\nYOffset=-1.5\n");
    ini.close();
    run([](window::Window&) {
        EXPECT_EQ(window::printerOffset(window::kPdfFilePrinter), (window::PrinterOffset{2.0, -1.5}));
    });
    EXPECT_EQ(window::printerOffset(window::kPdfFilePrinter), window::PrinterOffset{});
}

// Started from the menu, the register's data files land in the user's own
// data folder, made as the program starts; a data folder that cannot be used
// ends the program before its frame opens.
TEST_F(ProgramStart, FromTheMenuTheDataFilesLandInTheUsersOwnFolder) {
    qputenv("XDG_DATA_HOME", dir.file(QStringLiteral("data")).toLocal8Bit());
    const QString folder = dir.file(QStringLiteral("data/kvendar"));
    run([&](window::Window& frame) {
        EXPECT_EQ(QDir::currentPath(), folder);
        menuItem(frame, QStringLiteral("Подготовка и печать 'Форма №1'"))->trigger();
        EXPECT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("BrowseForma_1")) != nullptr; }));
    }, StartedFrom::Menu);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/FORMA1.sqlite")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/ANIM.sqlite")));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("FORMA1.sqlite"))));

    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Store]\nFolder=" + dir.file(QStringLiteral("data/kvendar/FORMA1.sqlite")).toUtf8() + "\n");
    ini.close();
    system::FakeSystemSettings desktop(std::nullopt);
    EXPECT_EQ(runProgram({presenter, desktop}, settingsFile(), StartedFrom::Menu), 1);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("[Main]")) << "the frame never opened, so it kept no place";
    EXPECT_EQ(presenter.titles(), QStringList{QStringLiteral("Data Folder")});
    EXPECT_TRUE(threads::liveThreads().empty());
    qunsetenv("XDG_DATA_HOME");
}

// A station whose data files lie on a network file system is told so once,
// as the program starts, and goes on, whatever windows open the tables
// afterwards; nothing is said with the tables on a server or in a local
// folder.
TEST_F(ProgramStart, AStationWithItsDataFilesOnANetworkFolderIsToldOnceAtStartAndGoesOn) {
    struct Case {
        const char* name;
        system::FileSystemType type;  // of the data folder
        const char* store;            // the INI file's [Store] section
        const char* told;             // the network file system named, or nullptr
    };
    const Case cases[] = {
        {"SMB/CIFS", 0xFF534D42, "", "SMB/CIFS"},
        {"NFS", 0x6969, "", "NFS"},
        {"NFS, the tables on a server", 0x6969, "[Store]\nServer=host=/nowhere dbname=kvendar\n", nullptr},
        {"ext4", 0xEF53, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.clear();
        QFile ini(settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.store);
        ini.close();
        QStringList asked;
        system::setFileSystemTypeOf([&](const QString& folder) {
            asked.append(folder);
            return c.type;
        });
        expectedMessages = c.told ? QStringList{QStringLiteral("Network Folder")} : QStringList{};
        run([&](window::Window& frame) {
            EXPECT_EQ(presenter.titles(), expectedMessages) << "said before the frame opens";
            if (*c.store) return;
            menuItem(frame, QStringLiteral("Подготовка и печать 'Форма №1'"))->trigger();
            EXPECT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("BrowseForma_1")) != nullptr; }));
        });
        system::setFileSystemTypeOf({});
        store::setProgramStore(std::make_unique<store::FileStore>());
        if (!c.told) continue;
        EXPECT_EQ(asked, QStringList{dir.path()});
        const QString text = presenter.shown().at(0).text;
        EXPECT_EQ(presenter.shown()[0].icon, errors::MessageIcon::Exclamation);
        for (const QString& part : {dir.path(), QStringLiteral("network file system (%1)").arg(QLatin1String(c.told)),
                                    QStringLiteral("share a database server"),
                                    QStringLiteral("Server= in the section [Store] of ") + settingsFile()})
            EXPECT_TRUE(text.contains(part)) << text.toStdString();
    }
}

// With a database server named in [Store] Server=, the register lists the
// certificates the server keeps, and no data file is made.
TEST_F(ProgramStart, WithAPostgreSQLServerNamedTheRegisterListsTheCertificatesItKeeps) {
    const QString server = test::TestServer::shared().newDatabase();
    {
        store::ServerStore office(server);
        const store::TableSpec certificates{forma1Layout().tableName(), forma1Layout().size()};
        office.create(certificates);
        RecordBuffer record(forma1Layout());
        record.clear();
        record.setNumber(FRM_NOMSV, 4711);
        office.open(certificates, store::Access::ReadWrite, store::kBusyLimitMs)
            .table->table()
            .insert(4711, record.bytes().data());
    }
    QFile ini(settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Store]\nServer=" + server.toUtf8() + "\n");
    ini.close();
    run([&](window::Window& frame) {
        menuItem(frame, QStringLiteral("Подготовка и печать 'Форма №1'"))->trigger();
        const auto listed = [] {
            window::Window* browse = openWindowOf(QStringLiteral("BrowseForma_1"));
            if (!browse) return QString();
            const auto* model = static_cast<const browse::ListModel*>(
                static_cast<QAbstractItemView*>(browse->widget(2))->model());
            return model->rowCount() == 1 ? model->text(0, 0).trimmed() : QString();
        };
        EXPECT_TRUE(settleUntil([&] { return listed() == QStringLiteral("4711"); })) << listed().toStdString();
    });
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("FORMA1.sqlite"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("ANIM.sqlite"))));
    store::setProgramStore(std::make_unique<store::FileStore>());
}

}  // namespace
}  // namespace kv
