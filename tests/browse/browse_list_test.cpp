// The list control and BrowseClass on a real window over real data files,
// driven by key, mouse, scroll bar and toolbar events.
#include "platform/window/frame_toolbar.h"
#include "platform/window/keycodes.h"
#include "platform/window/layout.h"
#include "tests/browse/list_window.h"
#include "tests/store/station.h"
#include "tests/window/probe_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

namespace kv::browse::test {
namespace {

using namespace kv::window;
using kv::test::settle;

// Parents numbered 10, 20, .. 300 named "p10".. and one numbered 0; children
// "c10a" and "c10b" of 10 and "c30a" of 30.
void fillTables(Tables& tables) {
    // Parents are added from 300 down to 10, against key order, and 10's children on either side
    // of 30's, so the lists must order by key; parent 0 is stored, but the list never shows it.
    tables.addParent(0, QStringLiteral("zero"));
    for (int number = 300; number >= 10; number -= 10) tables.addParent(number, QStringLiteral("p%1").arg(number));
    tables.addChild(10, QStringLiteral("c10a"));
    tables.addChild(30, QStringLiteral("c30a"));
    tables.addChild(10, QStringLiteral("c10b"));
}

// The shown parent at a zero-based index: 0 gives p10 and 29 gives p300, because parent 0 is left
// out.
QString parentAt(int index) { return QStringLiteral("p%1").arg(10 * (index + 1)); }

void focus(ListRun& run, int list) {
    run.view(list)->setFocus(Qt::OtherFocusReason);
    settle();
}

void press(ListRun& run, int list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(run.view(list), key, modifiers);
    // Each key is followed by a settle, so the list has redrawn and refilled the child list before
    // the test reads them.
    settle();
}

QPoint lineCentre(ListRun& run, int list, int line) {
    // The centre of the line's first cell in viewport coordinates, which is what mouse events sent
    // to the viewport expect.
    return run.view(list)->visualRect(run.view(list)->model()->index(line, 0)).center();
}

// The name of the highlighted line of a list, "" when it holds none.
QString highlightedName(ListRun& run, int list) {
    for (const QString& line : run.lines(list))
        if (line.startsWith(QLatin1Char('['))) return line.mid(1, line.size() - 2);
    return QString();
}

// The tables are filled in SetUp, after run has been built on them but before start opens the
// window. start leaves the parent list focused and records its page height in lines, which the
// cases use for page moves.
class BrowseList : public ::testing::Test {
protected:
    void SetUp() override { fillTables(tables); }
    void start() {
        run.start();
        focus(run, kParentList);
        lines = run.manager().parents.pager().lines();
    }

    Tables tables;
    ListRun run{tables};
    int lines = 0;
};

TEST_F(BrowseList, ShowsOnePageInKeyOrderWithTheLayoutsColumns) {
    start();
    ASSERT_GE(lines, 3);
    QStringList expected{QStringLiteral("[p10]")};
    for (int i = 1; i < lines; ++i) expected.append(parentAt(i));
    EXPECT_EQ(run.lines(kParentList), expected) << "key 0 left out, one page only";
    const auto& model = *static_cast<ListModel*>(run.view(kParentList)->model());
    // The number comes padded to six characters.
    EXPECT_EQ(model.text(0, 0), QStringLiteral("    10"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("No"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 204));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(255, 128, 0));
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
    QTableView* view = run.view(kParentList);
    // Column width and line height are dialog units scaled by the window's unit size and rounded:
    // 60 units wide, 10 units high.
    EXPECT_EQ(view->horizontalHeader()->sectionSize(1), int(std::lround(60 * run.window().dialogUnitX())));
    EXPECT_EQ(view->verticalHeader()->defaultSectionSize(), int(std::lround(10 * run.window().dialogUnitY())));
    EXPECT_EQ(run.manager().parents.view().scrollBar()->value(), 0);
    EXPECT_TRUE(run.manager().parents.view().scrollBar()->isEnabled());
    EXPECT_EQ(tables.parentRecord.name(), QStringLiteral("p10")) << "the buffer holds the highlighted record";
    EXPECT_EQ(run.lines(kChildList), QStringList({"[c10a]", "c10b"}));
}

TEST_F(BrowseList, KeysMoveTheHighlightAndTheChildListFollows) {
    using Press = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    struct Case {
        const char* name;
        std::vector<Press> keys;
        std::function<int(int lines)> index;  // of the parent then highlighted
    };
    const Qt::KeyboardModifiers plain = Qt::NoModifier;
    // Each case starts from Home, and its lambda gives the expected index from the page height,
    // which only the page moves use. End reaches index 29, the last of the 30 shown parents.
    const std::vector<Case> cases{
        {"down twice", {{Qt::Key_Down, plain}, {Qt::Key_Down, plain}}, [](int) { return 2; }},
        {"end", {{Qt::Key_End, plain}}, [](int) { return 29; }},
        {"end then up", {{Qt::Key_End, plain}, {Qt::Key_Up, plain}}, [](int) { return 28; }},
        {"ctrl+end then home", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, plain}}, [](int) { return 0; }},
        {"page down", {{Qt::Key_PageDown, plain}}, [](int n) { return n; }},
        {"page down and up", {{Qt::Key_PageDown, plain}, {Qt::Key_PageUp, plain}}, [](int) { return 0; }},
        {"down past the page", std::vector(std::size_t(12), Press{Qt::Key_Down, plain}), [](int) { return 12; }},
    };
    start();
    for (const Case& c : cases) {
        press(run, kParentList, Qt::Key_Home);
        for (const auto& [key, modifiers] : c.keys) press(run, kParentList, key, modifiers);
        const QString expected = parentAt(c.index(lines));
        EXPECT_EQ(highlightedName(run, kParentList), expected) << c.name;
        // However far the highlight goes, the list keeps showing exactly one page of lines.
        EXPECT_EQ(run.lines(kParentList).size(), lines) << c.name;
        EXPECT_EQ(tables.parentRecord.name(), expected) << c.name;
        // Only 10 and 30 have children, so any other highlighted parent leaves the child list
        // empty.
        EXPECT_EQ(run.lines(kChildList).isEmpty(), expected != "p10" && expected != "p30") << c.name;
    }
}

TEST_F(BrowseList, ClicksTheWheelAndTheScrollBarMoveTheHighlight) {
    start();
    QTest::mouseClick(run.view(kParentList)->viewport(), Qt::LeftButton, {}, lineCentre(run, kParentList, 2));
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(2));
    EXPECT_EQ(run.lines(kChildList), QStringList({"[c30a]"}));

    // An angle delta of -120 is one wheel notch towards the user, which must move the highlight
    // down by the application's wheel-scroll lines.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(run.view(kParentList)->viewport(), &wheel);
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(2 + QApplication::wheelScrollLines()));

    QScrollBar* bar = run.manager().parents.view().scrollBar();
    // Jumping to the bar's end lands on the last parent, index 29.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(29));
    EXPECT_EQ(bar->value(), bar->maximum());

    // Keys run from 10 to 300: the middle of the bar stands for 155.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum() / 2);
    bar->setSliderDown(false);
    settle();
    // No key is 155, so the list lands on the next key up, 160.
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p160"));
}

TEST_F(BrowseList, TypedDigitsLocateTheFirstNumberAtLeastThem) {
    start();
    // Typed digits build a number, and the highlight goes to the first key at least that number: 1
    // finds 10, 155 finds 160, and Backspace leaves 15, which finds 20.
    press(run, kParentList, Qt::Key_1);
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p10"));
    press(run, kParentList, Qt::Key_5);
    press(run, kParentList, Qt::Key_5);
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p160"));
    press(run, kParentList, Qt::Key_Backspace);
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p20"));
    press(run, kParentList, Qt::Key_Down);
    // After Down to p30 the typing starts again, so 7 alone finds 10.
    press(run, kParentList, Qt::Key_7);
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p10")) << "a move starts the typing afresh";
    press(run, kParentList, Qt::Key_9);
    press(run, kParentList, Qt::Key_9);
    press(run, kParentList, Qt::Key_9);
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p300")) << "beyond the last: the last";
}

TEST_F(BrowseList, ButtonsFollowWhetherTheListsHoldLines) {
    start();
    press(run, kParentList, Qt::Key_Down);  // 20 has no children
    EXPECT_TRUE(run.lines(kChildList).isEmpty());
    // The child insert stays enabled while a parent is highlighted, even one without children; the
    // child's change, delete and print need a child line.
    for (int control : {kParentInsert, kParentChange, kParentDelete, kParentPrint, kChildInsert})
        EXPECT_TRUE(run.enabled(control)) << control;
    for (int control : {kChildChange, kChildDelete, kChildPrint}) EXPECT_FALSE(run.enabled(control)) << control;
    press(run, kParentList, Qt::Key_Up);
    for (int control : {kChildChange, kChildDelete, kChildPrint}) EXPECT_TRUE(run.enabled(control)) << control;
}

TEST(BrowseListEmpty, NothingButTheParentsInsertWhileNothingIsStored) {
    Tables tables;
    tables.childRecord.set(0, QStringLiteral("lost"));
    // A child numbered 0 is written straight into the children file while no parent exists, so the
    // child list must stay empty although the file holds a record.
    store::test::storeAsItIs("CHILDREN", 0,
                             QByteArray(tables.childRecord.bytes(), tables.childRecord.size()));
    ListRun run(tables);
    run.start();
    EXPECT_TRUE(run.lines(kParentList).isEmpty());
    EXPECT_TRUE(run.lines(kChildList).isEmpty());
    EXPECT_TRUE(run.enabled(kParentInsert));
    for (int control : {kParentChange, kParentDelete, kParentPrint, kChildInsert, kChildChange, kChildDelete, kChildPrint})
        EXPECT_FALSE(run.enabled(control)) << control;
    // A child must never be stored without a parent's number.
    focus(run, kChildList);
    press(run, kChildList, Qt::Key_Insert);
    // The Insert key on the child list and the toolbar's insert both reach the child list; with no
    // parent, neither may call the procedure.
    run.window().post(EVENT_Accepted, TOOLBAR_INSERT, 0);
    settle();
    EXPECT_TRUE(run.calls.empty());
    // The child list's first menu item, its insert, is disabled too.
    EXPECT_FALSE(run.manager().children.view().menu()->actions()[0]->isEnabled());
    EXPECT_FALSE(run.manager().parents.view().scrollBar()->isEnabled());

    // The menu opens on an empty list too, with only its insert to offer.
    QTest::mouseClick(run.view(kParentList)->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    settle();
    QMenu* menu = run.manager().parents.view().menu();
    EXPECT_TRUE(menu->isVisible());
    std::vector<bool> enabled;
    for (QAction* action : menu->actions()) enabled.push_back(action->isEnabled());
    // The items run Insert, Change, Delete, Print, and only Insert is enabled.
    EXPECT_EQ(enabled, std::vector<bool>({true, false, false, false}));
    menu->hide();
}

TEST_F(BrowseList, EveryGestureCallsItsProcedureWithTheRecordReadWhole) {
    struct Case {
        const char* name;
        std::function<void(ListRun&)> gesture;
        Call expected;
    };
    // key and click build gestures; key focuses the named list first, so the press goes to that
    // list.
    const auto key = [](int list, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [=](ListRun& run) {
            focus(run, list);
            press(run, list, k, modifiers);
        };
    };
    const auto click = [](int control) {
        return [=](ListRun& run) { QTest::mouseClick(run.window().widget(control), Qt::LeftButton); };
    };
    const std::vector<Case> cases{
        {"insert key", key(kParentList, Qt::Key_Insert), {1, REQUEST_Insert, 0, ""}},
        {"insert button", click(kParentInsert), {1, REQUEST_Insert, 0, ""}},
        {"child insert primes its range", click(kChildInsert), {2, REQUEST_Insert, 20, ""}},
        {"ctrl+enter", key(kParentList, Qt::Key_Return, Qt::ControlModifier), {1, REQUEST_Change, 20, "p20"}},
        {"enter presses the default button", key(kParentList, Qt::Key_Return), {1, REQUEST_Change, 20, "p20"}},
        {"change button", click(kParentChange), {1, REQUEST_Change, 20, "p20"}},
        {"double click",
         [](ListRun& run) {
             QTest::mouseDClick(run.view(kParentList)->viewport(), Qt::LeftButton, {}, lineCentre(run, kParentList, 2));
         },
         {1, REQUEST_Change, 30, "p30"}},
        {"delete key", key(kParentList, Qt::Key_Delete), {1, REQUEST_Delete, 20, "p20"}},
        {"print button", click(kParentPrint), {3, REQUEST_Print, 20, "p20"}},
        {"menu item",
         [](ListRun& run) {
             // Item 1 of the parents' menu is Change.
             run.manager().parents.view().menu()->actions()[1]->trigger();
         },
         {1, REQUEST_Change, 20, "p20"}},
    };
    start();
    for (const Case& c : cases) {
        // Each case starts with p20 highlighted, which is also why the child insert is primed with
        // 20.
        press(run, kParentList, Qt::Key_Home);
        press(run, kParentList, Qt::Key_Down);
        // A stale record goes into the buffer, so the call's name shows whether the list read the
        // highlighted record again, whole, before calling.
        tables.parentRecord.set(99, QStringLiteral("stale"));
        run.calls.clear();
        c.gesture(run);
        settle();
        ASSERT_EQ(run.calls.size(), 1u) << c.name;
        const Call& call = run.calls.front();
        EXPECT_EQ(call.number, c.expected.number) << c.name;
        EXPECT_EQ(call.request, c.expected.request) << c.name;
        EXPECT_EQ(call.key, c.expected.key) << c.name;
        EXPECT_EQ(call.name, c.expected.name) << c.name;
        // After an insert, change or delete, the focus must return to the list the call came from:
        // number 1 stands for the parent list, any other for the child list.
        if (call.request != REQUEST_Print) {
            EXPECT_EQ(QApplication::focusWidget(), run.view(call.number == 1 ? kParentList : kChildList)) << c.name;
        }
    }
}

TEST_F(BrowseList, WhileItsWindowWaitsForACalledWindowTheListTakesNoInputThenOrLater) {
    // Points at the called window only while its loop runs; the test polls it to know when that
    // window is up and when it is gone.
    Window* called = nullptr;
    // The print procedure opens a window on the list's thread and waits
    // until it closes.
    run.editor = [&](const Call&, ListManager&) {
        kv::test::ProbeVariables variables;
        kv::test::ProbeLog log;
        Window window(parseLayout(kv::test::kProbeLayout, QStringLiteral("called")), variables.binder());
        kv::test::RecordingManager manager(window, log);
        called = &window;
        // RUN blocks in the called window's own loop, on the list's thread, until that window
        // closes.
        manager.RUN();
        called = nullptr;
        return int(RESPONSE_Completed);
    };
    start();
    QTest::mouseClick(run.window().widget(kParentPrint), Qt::LeftButton);
    ASSERT_TRUE(kv::test::settleUntil([&] { return called != nullptr; }));
    ASSERT_FALSE(run.view(kParentList)->isEnabled());

    QTest::mouseClick(run.view(kParentList)->viewport(), Qt::LeftButton, {}, lineCentre(run, kParentList, 2));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(run.view(kParentList)->viewport(), &wheel);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(run.view(kParentList), &down);
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(0));

    called->post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(kv::test::settleUntil([&] { return called == nullptr; }));
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(0)) << "nothing given meanwhile acts once it is back";
    // The print call stays the only one: nothing given while the list was disabled turned into a
    // request.
    EXPECT_EQ(run.calls.size(), 1u);
}

TEST_F(BrowseList, RightClickHighlightsTheLineAndOpensTheMenu) {
    start();
    QTest::mouseClick(run.view(kParentList)->viewport(), Qt::RightButton, {}, lineCentre(run, kParentList, 1));
    settle();
    EXPECT_EQ(highlightedName(run, kParentList), parentAt(1));
    QMenu* menu = run.manager().parents.view().menu();
    EXPECT_TRUE(menu->isVisible());
    QStringList items;
    for (QAction* action : menu->actions()) items.append(action->text());
    EXPECT_EQ(items, QStringList({"&Insert", "&Change", "&Delete", "&Print"}));
    menu->actions()[2]->trigger();
    // Triggering the action directly leaves the menu open, so it is hidden by hand.
    menu->hide();
    settle();
    ASSERT_EQ(run.calls.size(), 1u);
    EXPECT_EQ(run.calls[0].request, REQUEST_Delete);
    EXPECT_EQ(run.calls[0].name, parentAt(1));
}

TEST_F(BrowseList, AfterTheCallTheListShowsWhatWasStored) {
    struct Case {
        const char* name;
        int downs;  // lines moved before the request
        int request;
        Editor editor;
        QString highlighted;
        QStringList children;
    };
    // Each editor stands in for a called window: it changes the buffer or the file and answers
    // Completed or Cancelled, and the list must then show what the file holds.
    const Editor insert25 = [](const Call&, ListManager& m) {
        // Key 25 falls between 20 and 30, so the new record is highlighted there.
        m.tables.parentRecord.set(25, QStringLiteral("new"));
        return m.tables.parentFile.INSERT() == store::Outcome::Done ? RESPONSE_Completed : RESPONSE_Cancelled;
    };
    const Editor renumber = [](const Call&, ListManager& m) {
        // SAVE is taken before the number changes; UPDATE then stores the record under 5, below
        // every other shown key.
        m.tables.parent.SAVE();
        m.tables.parentRecord.set(5, QStringLiteral("moved"));
        return m.tables.parent.UPDATE(true) == store::Outcome::Done ? RESPONSE_Completed : RESPONSE_Cancelled;
    };
    const Editor remove = [](const Call&, ListManager& m) {
        return m.tables.parent.DELETE(false) == store::Outcome::Done ? RESPONSE_Completed : RESPONSE_Cancelled;
    };
    const Editor cancel = [](const Call&, ListManager& m) {
        // A cancelled call leaves "typed" in the buffer, and the list must reload the highlighted
        // record over it.
        m.tables.parentRecord.set(1, QStringLiteral("typed"));
        return int(RESPONSE_Cancelled);
    };
    const std::vector<Case> cases{
        {"inserted", 0, REQUEST_Insert, insert25, "new", {}},
        {"changed number", 2, REQUEST_Change, renumber, "moved", {"[c30a]"}},
        {"deleted goes to the next", 0, REQUEST_Delete, remove, "p20", {}},
        {"cancelled stays", 2, REQUEST_Change, cancel, "p30", {"[c30a]"}},
        {"cancelled insert stays", 1, REQUEST_Insert, cancel, "p20", {}},
    };
    for (const Case& c : cases) {
        // Each case gets fresh tables and its own run, so an insert, change or delete in one case
        // does not carry into the next.
        Tables own;
        fillTables(own);
        ListRun one(own);
        one.editor = c.editor;
        one.start();
        focus(one, kParentList);
        for (int i = 0; i < c.downs; ++i) press(one, kParentList, Qt::Key_Down);
        // ASK makes the request directly, after the highlight has been moved down from p10 by the
        // case's downs.
        one.manager().parents.ASK(c.request);
        settle();
        EXPECT_EQ(highlightedName(one, kParentList), c.highlighted) << c.name;
        EXPECT_EQ(own.parentRecord.name(), c.highlighted) << c.name;
        EXPECT_EQ(one.lines(kChildList), c.children) << c.name;
    }
}

TEST(BrowseListDelete, DeletingTheLastRecordEmptiesBothLists) {
    Tables tables;
    // A single parent with a single child: deleting the parent leaves nothing to highlight in
    // either list.
    tables.addParent(7, QStringLiteral("only"));
    tables.addChild(7, QStringLiteral("kid"));
    ListRun run(tables);
    run.editor = [](const Call&, ListManager& m) {
        return m.tables.parent.DELETE(false) == store::Outcome::Done ? RESPONSE_Completed : RESPONSE_Cancelled;
    };
    run.start();
    EXPECT_EQ(run.lines(kChildList), QStringList({"[kid]"}));
    QTest::mouseClick(run.window().widget(kParentDelete), Qt::LeftButton);
    settle();
    EXPECT_TRUE(run.lines(kParentList).isEmpty());
    EXPECT_TRUE(run.lines(kChildList).isEmpty());
    // With no parent left, delete and the child insert are disabled.
    EXPECT_FALSE(run.enabled(kParentDelete));
    EXPECT_FALSE(run.enabled(kChildInsert));
}

TEST_F(BrowseList, ToolbarButtonsInTheCalledWindowMoveAndCallAgainUntilCleared) {
    struct Case {
        const char* name;
        int request;
        std::vector<int> buttons;  // VCRREQUEST left by each call, then 0
        std::vector<std::pair<int, QString>> calls;  // request and the name in the buffer
    };
    const std::vector<Case> cases{
        {"next record twice", REQUEST_Change, {TOOLBAR_DOWN, TOOLBAR_DOWN},
         {{REQUEST_Change, "p10"}, {REQUEST_Change, "p20"}, {REQUEST_Change, "p30"}}},
        {"last then first then previous", REQUEST_Change, {TOOLBAR_BOTTOM, TOOLBAR_TOP, TOOLBAR_UP},
         {{REQUEST_Change, "p10"}, {REQUEST_Change, "p300"}, {REQUEST_Change, "p10"}, {REQUEST_Change, "p10"}}},
        {"page down", REQUEST_Change, {TOOLBAR_PAGEDOWN}, {{REQUEST_Change, "p10"}, {REQUEST_Change, "page"}}},
        {"insert after a change", REQUEST_Change, {TOOLBAR_INSERT}, {{REQUEST_Change, "p10"}, {REQUEST_Insert, ""}}},
        {"next in an insert inserts", REQUEST_Insert, {TOOLBAR_DOWN, TOOLBAR_INSERT},
         {{REQUEST_Insert, ""}, {REQUEST_Insert, ""}, {REQUEST_Insert, ""}}},
        {"a button that does not navigate ends it", REQUEST_Change, {TOOLBAR_LOCATE}, {{REQUEST_Change, "p10"}}},
    };
    start();
    for (const Case& c : cases) {
        // Each case starts on p10. In the second case Bottom gives p300, Top gives p10 again, and
        // Up from the first record stays on p10, so there are four calls.
        press(run, kParentList, Qt::Key_Home);
        // Counts the buttons handed out so far; each call takes the next one, and once they run
        // out a call leaves 0, which ends the loop.
        std::size_t left = 0;
        run.calls.clear();
        // Each call stands for the called window closing with a toolbar button left in vcr, and it
        // answers Cancelled.
        run.editor = [&](const Call&, ListManager& m) {
            m.vcr = left < c.buttons.size() ? c.buttons[left++] : 0;
            return int(RESPONSE_Cancelled);
        };
        // The first call must still find p10 and see vcr as 0, although a button is left here.
        run.manager().vcr = TOOLBAR_DOWN;  // stale: cleared before the first call
        run.manager().parents.ASK(c.request);
        settle();
        ASSERT_EQ(run.calls.size(), c.calls.size()) << c.name;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(run.calls[i].request, c.calls[i].first) << c.name << " call " << i;
            // "page" stands for the first line of the next page, parentAt(lines).
            const QString expected = c.calls[i].second == "page" ? parentAt(lines) : c.calls[i].second;
            EXPECT_EQ(run.calls[i].name, expected) << c.name << " call " << i;
            // vcr reads 0 at every call, so a button left by one call is never seen by the next
            // one.
            EXPECT_EQ(run.calls[i].vcrAtCall, 0) << c.name << " call " << i;
        }
        EXPECT_EQ(run.manager().vcr, 0) << c.name;
    }
}

TEST_F(BrowseList, ARangedInsertLoopKeepsFillingTheRangeField) {
    start();
    int inserted = 0;
    run.editor = [&](const Call&, ListManager& m) {
        // The editor keeps the child number the list primed, 10 from the highlighted parent, and
        // names the children n1, n2 and n3 in turn.
        m.tables.childRecord.set(m.tables.childRecord.number(), QStringLiteral("n%1").arg(++inserted));
        // INSERT is left after the first two calls and 0 after the third, so the loop calls three
        // times.
        m.vcr = inserted < 3 ? TOOLBAR_INSERT : 0;
        return m.tables.childFile.INSERT() == store::Outcome::Done ? RESPONSE_Completed : RESPONSE_Cancelled;
    };
    QTest::mouseClick(run.window().widget(kChildInsert), Qt::LeftButton);
    settle();
    ASSERT_EQ(run.calls.size(), 3u);
    for (const Call& call : run.calls) EXPECT_EQ(call.key, 10);
    const QStringList shown = run.lines(kChildList);
    // The last three lines are the new children, with the last one inserted highlighted.
    EXPECT_EQ(shown.mid(shown.size() - 3), QStringList({"n1", "n2", "[n3]"}));
}

// A frame whose toolbar carries the buttons 3001..3013.
QByteArray frameLayout() {
    // Toolbar 100 spans the top. Each button is 14 wide and starts at x = 4 + 14 times its offset
    // from TOOLBAR_INSERT, so the third button starts at 32.
    QByteArray controls = R"({"number": 100, "label": "?TOOLBAR", "kind": "toolbar", "at": [0, 0, 300, 24]})";
    for (int button = TOOLBAR_INSERT; button <= TOOLBAR_HELP; ++button)
        controls += QStringLiteral(R"(, {"number": %1, "kind": "button", "parent": 100, "at": [%2, 2, 14, 14]})")
                        .arg(button)
                        .arg(4 + 14 * (button - TOOLBAR_INSERT))
                        .toLatin1();
    return R"({"procedure": "Frame", "window": {"caption": "Frame", "at": [0, 0, 300, 200], "kind": "frame"},
               "controls": [)" + controls + "]}";
}

TEST_F(BrowseList, TheFramesToolbarDrivesTheListRegisteredLast) {
    // The frame is built before the list starts, so its toolbar exists by the time the list's
    // window gains the focus.
    Window frame(parseLayout(frameLayout(), QStringLiteral("frame")), {});
    ASSERT_FALSE(FrameToolbar::buttons().empty());
    start();
    // Once the list's window has the focus, the navigation and edit buttons must be enabled, and
    // select, history and help not.
    run.window().post(EVENT_GainFocus, 0, 0);
    settle();
    const std::vector<int> enabled{TOOLBAR_INSERT, TOOLBAR_CHANGE, TOOLBAR_DELETE, TOOLBAR_BOTTOM, TOOLBAR_TOP,
                                   TOOLBAR_PAGEDOWN, TOOLBAR_PAGEUP, TOOLBAR_DOWN, TOOLBAR_UP, TOOLBAR_LOCATE};
    for (int button : enabled) EXPECT_TRUE(FrameToolbar::isEnabled(button)) << button;
    for (int button : {TOOLBAR_SELECT, TOOLBAR_HISTORY, TOOLBAR_HELP}) EXPECT_FALSE(FrameToolbar::isEnabled(button)) << button;
    EXPECT_EQ(FrameToolbar::tip(TOOLBAR_DOWN), QStringLiteral("Go to the Next Record"));

    // TOOLBAR_DOWN moves the child list, not the parents: c10a to c10b, with p10 still
    // highlighted.
    run.window().post(EVENT_Accepted, TOOLBAR_DOWN, 0);
    settle();
    EXPECT_EQ(run.lines(kChildList), QStringList({"c10a", "[c10b]"})) << "the child list was registered last";
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p10"));

    press(run, kParentList, Qt::Key_Down);  // a parent without children
    // p20 has no children, so the buttons that act on a child line are off while insert stays on;
    // that insert then calls the child procedure, number 2, primed with 20.
    EXPECT_FALSE(FrameToolbar::isEnabled(TOOLBAR_CHANGE));
    EXPECT_FALSE(FrameToolbar::isEnabled(TOOLBAR_DOWN));
    EXPECT_TRUE(FrameToolbar::isEnabled(TOOLBAR_INSERT));
    run.window().post(EVENT_Accepted, TOOLBAR_INSERT, 0);
    settle();
    ASSERT_EQ(run.calls.size(), 1u);
    EXPECT_EQ(run.calls[0].number, 2);
    EXPECT_EQ(run.calls[0].key, 20);
}

TEST_F(BrowseList, ATallerListShowsMoreLines) {
    start();
    QTableView* view = run.view(kParentList);
    // Doubling the view's height must raise the page height, refill the list to it and keep the
    // highlight on p10.
    view->resize(view->width(), view->height() * 2);
    settle();
    EXPECT_GT(run.manager().parents.pager().lines(), lines);
    EXPECT_EQ(run.lines(kParentList).size(), run.manager().parents.pager().lines());
    EXPECT_EQ(highlightedName(run, kParentList), QStringLiteral("p10"));
}

}  // namespace
}  // namespace kv::browse::test
