// The program's start and end: the order of its steps, the values every
// variable starts with, and that nothing outlives the INI manager.
#include "app/main_program.h"
#include "data/table_layouts.h"
#include "frame/zast.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/system/fake_system_settings.h"
#include "platform/threads/logical_thread.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

using Call = system::FakeSystemSettings::Call;

std::vector<std::string>* journal = nullptr;

// Runs the program's whole start and end around _main on the main thread.
void runProgram() {
    installThreadSteps();
    threads::runMainThread([] {
        PATCHTHREAD();
        ATTACHPROCESS();
        ATTACHTHREAD();
        _main();
        DETACHTHREAD();
        DETACHPROCESS();
    });
}

class ProgramStart : public ::testing::Test {
protected:
    void TearDown() override {
        setSystemSettings(nullptr);
        setMainProcedure(nullptr);
        journal = nullptr;
    }
    test::TempDirScope dir;
};

TEST_F(ProgramStart, FullWindowDragIsSwitchedOffWhileTheFrameRunsAndOnAgainAfter) {
    struct Case {
        std::optional<long> setting;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {1, {{Call::Kind::Read}, {Call::Kind::Set, false, true}, {Call::Kind::Set, true, true}}},
        {0, {{Call::Kind::Read}}},
        {std::nullopt, {{Call::Kind::Read}}},
    };
    for (const Case& c : cases) {
        system::FakeSystemSettings settings(c.setting);
        std::vector<std::string> log;
        journal = &log;
        static system::FakeSystemSettings* seen = nullptr;
        seen = &settings;
        setSystemSettings(&settings);
        setMainProcedure([] {
            journal->push_back("Main with " + std::to_string(seen->calls().size()) + " calls made");
            EXPECT_EQ(seen->dragFullWindows().value_or(0), 0) << "off while the frame runs";
        });
        LCURRENTFDSETTING = 0;
        runProgram();
        EXPECT_EQ(settings.calls(), c.calls);
        const std::size_t before = c.setting == 1 ? 2 : 1;
        EXPECT_EQ(log, std::vector<std::string>{"Main with " + std::to_string(before) + " calls made"});
        if (c.setting) {
            EXPECT_EQ(*settings.dragFullWindows(), *c.setting) << "restored after the frame";
        }
    }
}

TEST_F(ProgramStart, VariablesStartBlankOrZeroAndEachThreadGetsItsOwnObjects) {
    P3.setText(u"left over");
    COMMENT.setText(u"Выдано");
    COPYBUFFER.slot(QStringLiteral("F2")).setText(u"left over");
    setMainProcedure([] {
        EXPECT_TRUE(P3.isBlank());
        EXPECT_TRUE(COMMENT.isBlank());
        const text::ValueRef f2 = COPYBUFFER.slot(QStringLiteral("F2"));
        EXPECT_EQ(f2.width, 91);
        EXPECT_EQ(f2.raw(), QByteArray(91, ' '));
        EXPECT_EQ(NFORM.value(), 0);
        EXPECT_EQ(DATAV.value(), 0);

        // A thread started while the main thread has changed things starts
        // with its own cleared objects, but sees the program-wide ones as left.
        GLOBALREQUEST() = 2;
        threadTables().FRM_RECORD.setNumber(FRM_NOMSV, 77);
        NFORM.set(1234);
        static bool checked = false;
        checked = false;
        threads::START([] {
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
        EXPECT_EQ(GLOBALREQUEST(), 2);
        GLOBALREQUEST() = 0;
    });
    runProgram();
}

TEST_F(ProgramStart, WindowsOfOtherThreadsCloseBeforeTheIniManagerIsKilled) {
    // A splash window still open when the frame has closed saves its place
    // while it closes; the INI manager must still be there for it.
    setMainProcedure([] { threads::START(&Zast, 0); });
    runProgram();
    QFile ini(dir.file(QStringLiteral("config/Kvendar.INI")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray content = ini.readAll();
    EXPECT_TRUE(content.contains("[Zast]")) << content.constData();
    EXPECT_TRUE(content.contains("Sectors=Zast")) << content.constData();
}

}  // namespace
}  // namespace kv
