// Two registers open at once, each on its own logical thread with its own
// connections to the same tables: the data files, or the database server.
#include "tests/form/form_driver.h"
#include "tests/register/register_session.h"
#include "tests/store/store_under_test.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// The animal editor's controls.
constexpr int EDITOR_KICHKA = 6, EDITOR_OK = 22, EDITOR_CANCEL = 23;

// Two certificates that differ only in their number. A register's highlighted certificate
// therefore decides which number an inserted animal is stored under.
const Certificate kTen{10, 0, "", ""};
const Certificate kTwenty{20, 0, "", ""};

// True when the animal list shows the animal as its highlighted line. column() marks that line by
// wrapping it in brackets.
bool highlights(RegisterRun& run, const QString& animal) {
    return run.column(reg::LIST, 1).contains(QLatin1Char('[') + animal + QLatin1Char(']'));
}

using store::test::Engine;
using store::test::StoreUnderTest;

// Runs once for each engine named in the instantiation at the end. The store is declared first, so
// it is built before the program's setup and destroyed after it.
class RegisterThreads : public ::testing::TestWithParam<Engine> {
protected:
    StoreUnderTest store{GetParam()};
    Program program;
};

TEST_P(RegisterThreads, EachEditorReturnsToItsOwnRegisterWhicheverClosesFirst) {
    program.add(kTen);
    program.add(kTwenty);
    RegisterRun first, second;
    first.clickLine(reg::BROWSE_1, 0);
    second.clickLine(reg::BROWSE_1, 1);
    // In each round both editors are open before either is confirmed. Round one confirms the first
    // register's editor first, round two the second's, and the suffix keeps the four names apart.
    for (const bool firstClosesFirst : {true, false}) {
        const QString suffix = firstClosesFirst ? "1" : "2";
        const QString firstName = "Первая " + suffix, secondName = "Вторая " + suffix;
        first.click(reg::INSERT);
        Window& firstEditor = first.editor();
        second.click(reg::INSERT);
        Window& secondEditor = second.editor();
        typeText(firstEditor, EDITOR_KICHKA, firstName);
        typeText(secondEditor, EDITOR_KICHKA, secondName);

        RegisterRun& closing = firstClosesFirst ? first : second;
        RegisterRun& waiting = firstClosesFirst ? second : first;
        click(firstClosesFirst ? firstEditor : secondEditor, EDITOR_OK);
        // Fails at once if the closing editor never goes away. The other register's editor must
        // stay open and untouched meanwhile.
        ASSERT_TRUE(settleUntil([&] { return !closing.editorOpen(); }));
        EXPECT_TRUE(highlights(closing, firstClosesFirst ? firstName : secondName));
        EXPECT_TRUE(waiting.editorOpen()) << "the other register still waits for its editor";

        click(firstClosesFirst ? secondEditor : firstEditor, EDITOR_OK);
        ASSERT_TRUE(settleUntil([&] { return !waiting.editorOpen(); }));
        EXPECT_TRUE(highlights(waiting, firstClosesFirst ? secondName : firstName));
    }
    // Animals come back in the order the editors were confirmed: the first register then the
    // second in round one, and the reverse in round two.
    EXPECT_EQ(program.animals(), std::vector<Animal>({{10, "Первая 1", ""},
                                                      {20, "Вторая 1", ""},
                                                      {20, "Вторая 2", ""},
                                                      {10, "Первая 2", ""}}));
    EXPECT_TRUE(program.presenter.shown().empty());
}

// Both registers open the editor on the same stored animal before either writes. The second write
// must be refused, not applied.
TEST_P(RegisterThreads, TheSecondWriterOfAnAnimalIsToldAndOverwritesNothing) {
    program.add(kTwenty);
    program.add(Animal{20, "Буян", "B-7"});
    RegisterRun first, second;
    first.click(reg::CHANGE);
    Window& firstEditor = first.editor();
    second.click(reg::CHANGE);
    Window& secondEditor = second.editor();

    typeText(firstEditor, EDITOR_KICHKA, "Первый");
    click(firstEditor, EDITOR_OK);
    ASSERT_TRUE(settleUntil([&] { return !first.editorOpen(); }));

    typeText(secondEditor, EDITOR_KICHKA, "Второй");
    click(secondEditor, EDITOR_OK);
    // The refusal shows exactly one message box. The editor stays open, now showing the value the
    // first register wrote, and the stored animal keeps it.
    EXPECT_EQ(program.presenter.titles(), QStringList({"Record Was Not Updated"}));
    ASSERT_TRUE(second.editorOpen());
    EXPECT_EQ(shownText(secondEditor, EDITOR_KICHKA).trimmed(), "Первый");
    EXPECT_EQ(program.animals(), std::vector<Animal>({{20, "Первый", "B-7"}}));

    click(secondEditor, EDITOR_CANCEL);
    // Cancelling after the refusal writes nothing. The second register's list then shows the first
    // writer's name as its highlighted line.
    ASSERT_TRUE(settleUntil([&] { return !second.editorOpen(); }));
    EXPECT_EQ(second.column(reg::LIST, 1), QStringList({"[Первый]"}));
    EXPECT_EQ(program.animals(), std::vector<Animal>({{20, "Первый", "B-7"}}));
}

// engineName gives each instance its label in the test output.
INSTANTIATE_TEST_SUITE_P(Engines, RegisterThreads, ::testing::Values(Engine::Files, Engine::Server),
                         store::test::engineName);

}  // namespace
}  // namespace kv::test
