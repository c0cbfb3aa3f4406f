// The main frame, its toolbar forwarding, the splash window, the focus
// highlighting and the places they keep in the INI file.
#include "frame/focus_highlight.h"
#include "frame/main_frame.h"
#include "frame/zast.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/procedures.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/keycodes.h"
#include "platform/window/placement.h"
#include "platform/window/system_props.h"
#include "platform/window/toolbar.h"
#include "tests/support/temp_dir.h"
#include "tests/window/probe_window.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// An empty child window of the frame for the probe manager.
const char* const kChildLayout = R"({
 "procedure": "Child",
 "window": {"caption": "Child", "at": [null, null, 150, 80], "kind": "mdi", "resizable": true},
 "controls": [{"number": 8, "kind": "button", "at": [10, 10, 40, 14], "text": "OK"}]})";

// An empty child window under the register's name.
const char* const kRegisterLayout = R"({
 "procedure": "BrowseForma_1",
 "window": {"caption": "BrowseForma_1", "at": [null, null, 150, 80], "kind": "mdi"},
 "controls": []})";

// SetUp gives the process an INI manager and installs a thread hook. The first function of the
// hook gives every new thread its ThreadGlobals. TearDown undoes both, last of all, after every
// window has closed.
class Frame : public ::testing::Test {
protected:
    // What the program's start-up gives the process and every thread.
    void SetUp() override {
        constructINIMGR();
        INIMGR().INIT(QStringLiteral("Kvendar.INI"));
        threads::setThreadHooks({[] { threads::currentThread().emplace<ThreadGlobals>(); }, {}});
    }
    void TearDown() override {
        // The frame closes first. Windows left standing on their own, such as the splash or a
        // window beside the frame, are closed next. The INI manager is killed only after that, so
        // that windows writing their places while closing still find it.
        closeFrame();
        // Windows of their own beside the frame are the program's to close
        // once the frame has gone, as its start-up does.
        for (Window* w : openWindows()) w->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([] { return openWindows().empty(); }));
        INIMGR().KILL();
        destroyINIMGR();
        threads::setThreadHooks({});
    }

    Window& startFrame() {
        // The frame's procedure starts on a thread of its own and opens the splash window too, so
        // this waits for both windows.
        frameThread_ = threads::START(Main, 0);
        EXPECT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Main")) && openWindowOf(QStringLiteral("Zast")); }));
        return *openWindowOf(QStringLiteral("Main"));
    }
    // If the frame's window is open, its close is posted, and the wait for its thread covers
    // frames that closed some other way. Zeroing frameThread_ makes a second call, as from
    // TearDown, do nothing.
    void closeFrame() {
        if (Window* frame = openWindowOf(QStringLiteral("Main"))) frame->post(EVENT_CloseWindow, 0, 0);
        if (frameThread_) {
            EXPECT_TRUE(settleUntil([this] { return threadEnded(frameThread_); }));
        }
        frameThread_ = 0;
    }
    // The frame's placement widget is its QMainWindow. qobject_cast yields null for any other
    // widget.
    QMainWindow* mainWindow(Window& frame) { return qobject_cast<QMainWindow*>(frame.placementWidget()); }

    TempDirScope dir;
    int frameThread_ = 0;
};

// A separator is written as "-", so a menu compares as one flat list of strings.
QStringList textsOf(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* a : actions) texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// This checks the caption and four menus with their items, and that no item has a shortcut. The
// first status tip belongs to the exit item. It also checks the thirteen toolbar buttons with
// their tips, all disabled at start, and their order from left to right.
TEST_F(Frame, OpensWithItsMenusAndADisabledToolbar) {
    Window& frame = startFrame();
    QMainWindow* main = mainWindow(frame);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Ветеринарная служба РФ. Заполнение и печать ветеринарных сопроводительных документов."));
    const QList<QAction*> menus = main->menuBar()->actions();
    EXPECT_EQ(textsOf(menus), QStringList({"&Файл", "&Редактировать", "Форма №1", "Помощь"}));
    const std::vector<QStringList> items{
        {"&Настройки принтера...", "-", "Выход"},
        {"Вырезать", "-", "Копировать", "-", "Вклеить"},
        {"Подготовка и печать 'Форма №1'", "-", "Отчет о выданных документах"},
        {"Правила заполнения", "-", "О программе"},
    };
    for (int i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(textsOf(menus[i]->menu()->actions()), items[std::size_t(i)]);
        for (QAction* item : menus[i]->menu()->actions()) EXPECT_TRUE(item->shortcut().isEmpty());
    }
    EXPECT_EQ(menus[0]->menu()->actions()[2]->statusTip(), QStringLiteral("Exit this application"));
    EXPECT_EQ(main->menuBar()->font().family(), QStringLiteral("Liberation Serif"));

    const std::vector<std::pair<int, const char*>> toolbar{
        {3006, "Go to the First Page"}, {3008, "Go to the Prior Page"}, {3010, "Go to the Prior Record"},
        {3011, "Locate record"},        {3009, "Go to the Next Record"}, {3007, "Go to the Next Page"},
        {3005, "Go to the Last Page"},  {3004, "Select This Record"},    {3001, "Insert a New Record"},
        {3002, "Edit This Record"},     {3003, "Delete This Record"},    {3012, "Previous value"},
        {3013, "Get Help"},
    };
    std::vector<std::pair<int, int>> byPlace;  // x, number
    for (const auto& [number, tip] : toolbar) {
        EXPECT_EQ(FrameToolbar::tip(number), QString::fromUtf8(tip));
        EXPECT_FALSE(FrameToolbar::isEnabled(number));
        // Each button's origin is mapped into the main window, so x values from different parents
        // compare on one axis. Sorting by x and then checking numbers against the table proves the
        // left-to-right order.
        byPlace.emplace_back(frame.widget(number)->mapTo(main, QPoint(0, 0)).x(), number);
    }
    std::sort(byPlace.begin(), byPlace.end());
    for (std::size_t i = 0; i < toolbar.size(); ++i) EXPECT_EQ(byPlace[i].second, toolbar[i].first);
    EXPECT_EQ(systemProp(PROP_CharSet), 204);
}

// Records the frame's presses and enables two buttons while its window is active.
class RecordingTarget : public ToolbarTarget {
public:
    // Called when the child's window becomes active. It enables only Insert and Change, so Insert
    // turning enabled shows that the child has taken the toolbar.
    void TAKETOOLBAR() override {
        FrameToolbar::setEnabled(TOOLBAR_INSERT, true);
        FrameToolbar::setEnabled(TOOLBAR_CHANGE, true);
    }
    void TAKETOOLBAREVENT(int button, WINDOWMANAGER&) override { pressed.push_back(button); }
    std::vector<int> pressed;
};

// The child runs on its own thread with a toolbar and the recording target. Activating the main
// window makes the child the active child, and it then takes the toolbar. A click on Insert must
// reach the target on the child's thread and show up in the child's log as an accepted event for
// 3001.
TEST_F(Frame, AToolbarPressGoesToTheThreadOfTheActiveChild) {
    Window& frame = startFrame();
    TOOLBARCLASS toolbar;
    RecordingTarget target;
    ProbeRun child;
    child.configure = [&](RecordingManager& manager) {
        manager.ADDITEM(toolbar);
        toolbar.ADDTARGET(target);
    };
    child.start(kChildLayout);
    QApplication::setActiveWindow(mainWindow(frame));
    ASSERT_TRUE(settleUntil([] { return FrameToolbar::isEnabled(TOOLBAR_INSERT); }));
    EXPECT_NE(child.thread(), frameThread_);
    EXPECT_EQ(systemProp(PROP_Active), child.thread());

    QTest::mouseClick(frame.widget(TOOLBAR_INSERT), Qt::LeftButton);
    settle();
    EXPECT_EQ(target.pressed, std::vector<int>({TOOLBAR_INSERT}));
    EXPECT_TRUE(child.log.calls.contains(QStringLiteral("Accepted:TAKEACCEPTED:3001")));

    // A child with a toolbar but no target becomes active and leaves Insert disabled. After both
    // children close, Change must stay disabled as well.
    ProbeRun bare;  // a child with nothing for the buttons to act on
    TOOLBARCLASS bareToolbar;
    bare.configure = [&](RecordingManager& manager) { manager.ADDITEM(bareToolbar); };
    bare.start(kChildLayout);
    ASSERT_TRUE(settleUntil([] { return !FrameToolbar::isEnabled(TOOLBAR_INSERT); }));
    bare.close();
    child.close();
    EXPECT_FALSE(FrameToolbar::isEnabled(TOOLBAR_CHANGE));
}

TEST_F(Frame, ClosingKeepsMainAndZastInTheIniFile) {
    Window& frame = startFrame();
    // The splash is closed first, so that its place is written before the frame is moved and
    // sized.
    openWindowOf(QStringLiteral("Zast"))->post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(settleUntil([] { return !openWindowOf(QStringLiteral("Zast")); }));
    mainWindow(frame)->move(30, 40);
    mainWindow(frame)->resize(500, 400);
    // Menu 0 is the file menu. The exit item is found by its text and triggered, as a user would
    // choose it.
    for (QAction* item : mainWindow(frame)->menuBar()->actions()[0]->menu()->actions())
        if (item->text() == QStringLiteral("Выход")) item->trigger();
    ASSERT_TRUE(settleUntil([this] { return threadEnded(frameThread_); }));

    // fetch returns an empty optional for a key that was never written. This is how the splash
    // shows that it keeps its position but not its size.
    auto key = [](const char* section, const char* name) {
        return INIMGR().fetch(QLatin1String(section), QLatin1String(name));
    };
    EXPECT_EQ(key("Main", "XPos"), QStringLiteral("30"));
    EXPECT_EQ(key("Main", "Width"), QStringLiteral("500"));
    EXPECT_EQ(key("Main", "Maximize"), QStringLiteral("No"));
    EXPECT_EQ(key("Main", "Minimize"), QStringLiteral("No"));
    EXPECT_TRUE(key("Zast", "XPos").has_value());
    EXPECT_FALSE(key("Zast", "Width").has_value());
    EXPECT_FALSE(key("Zast", "Height").has_value());

    // A second start of the frame reads the saved place back, so the position and size come out as
    // set before.
    Window& again = startFrame();
    EXPECT_EQ(mainWindow(again)->pos(), QPoint(30, 40));
    EXPECT_EQ(mainWindow(again)->size(), QSize(500, 400));
}

// With no saved place, the height is exactly nine tenths of the available screen. The width may
// exceed that share when the layout needs more, and the vertical centre may be one pixel off from
// rounding.
TEST_F(Frame, WithoutASavedPlaceTheFrameTakesMostOfTheScreenCentred) {
    Window& frame = startFrame();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed = mainWindow(frame)->geometry();
    EXPECT_GE(placed.width(), qRound(screen.width() * 0.9));  // never narrower than its layout either
    EXPECT_EQ(placed.height(), qRound(screen.height() * 0.9));
    EXPECT_LE(std::abs(placed.center().y() - screen.center().y()), 1);
}

// Child windows whose saved place lies beyond the client area, as after the
// frame was larger, or where another child stands, as a second register.
TEST_F(Frame, ChildWindowsStandInsideTheClientAreaNeverExactlyOverAnother) {
    Window& frame = startFrame();
    auto* area = qobject_cast<QMdiArea*>(mainWindow(frame)->centralWidget());
    ASSERT_NE(area, nullptr);
    // This rewrites the child's "at" in the JSON from a height of 80 to 1000, making it taller
    // than the client area.
    QByteArray tallLayout(kChildLayout);  // taller than the client area: it scrolls
    tallLayout.replace("[null, null, 150, 80]", "[null, null, 150, 1000]");
    ProbeRun first, second, tall;
    first.start(kChildLayout);
    second.start(kChildLayout);
    tall.start(tallLayout.constData());
    QWidget* one = first.window().placementWidget();
    QWidget* two = second.window().placementWidget();
    // The second child of the same layout opens down and to the right of the first, not on top of
    // it.
    EXPECT_GT(two->x(), one->x());
    EXPECT_GT(two->y(), one->y());

    const auto beyondTheArea = [area](Window& window) {
        // The window's current placement is used as the base, so only x and y are moved past the
        // far corner of the area.
        ini::WindowPlacement beyond = placementOf(window);
        beyond.x = area->width() + 500;
        beyond.y = area->height() + 300;
        applyPlacement(window, beyond);
        settle();
        return window.placementWidget()->geometry();
    };
    // An ordinary child is pulled wholly into the viewport. A child too tall for it lands at the
    // top and still fits across.
    const QRect seen = beyondTheArea(second.window());
    EXPECT_TRUE(area->viewport()->rect().contains(seen)) << seen.x() << "," << seen.y();
    const QRect scrolled = beyondTheArea(tall.window());  // wholly in view across, at the top
    EXPECT_EQ(scrolled.y(), 0);
    EXPECT_LE(scrolled.right(), area->viewport()->rect().right());

    // Applying the first child's exact place to the second must still leave them at different
    // positions.
    applyPlacement(second.window(), placementOf(first.window()));
    EXPECT_NE(two->pos(), one->pos());
}

// A child window larger than the frame's client area both ways, its
// entries spread over it: down the left edge, at the right edge, in the
// bottom corners; a text and a drop-down list in its middle.
const char* const kLargeChildLayout = R"({
 "procedure": "Large",
 "window": {"caption": "Large", "at": [null, null, 700, 1000], "kind": "mdi", "resizable": true},
 "controls": [
  {"number": 1, "kind": "entry", "at": [10, 10, 60, 10]},
  {"number": 2, "kind": "entry", "at": [10, 400, 60, 10]},
  {"number": 3, "kind": "entry", "at": [630, 420, 60, 10]},
  {"number": 4, "kind": "entry", "at": [10, 980, 60, 10]},
  {"number": 5, "kind": "entry", "at": [630, 985, 60, 10]},
  {"number": 6, "kind": "string", "at": [300, 500, 60, 10], "text": "Middle"},
  {"number": 7, "kind": "droplist", "at": [300, 530, 60, 10], "from": "One|Two|Three"}
 ]})";

// Each test starts with the frame and the large child open and the focus in entry 1 at the top
// left. The child closes before the frame's own TearDown runs.
class LargeChild : public Frame {
protected:
    void SetUp() override {
        Frame::SetUp();
        area = qobject_cast<QMdiArea*>(mainWindow(startFrame())->centralWidget());
        ASSERT_NE(area, nullptr);
        large.start(kLargeChildLayout);
        ASSERT_TRUE(settleUntil([this] { return QApplication::focusWidget() == large.widget(1); }));
    }
    void TearDown() override {
        large.close();
        Frame::TearDown();
    }
    // Where a control stands in the client area's visible part.
    QRect seen(int control) {
        QWidget* widget = large.window().widget(control);
        return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()};
    }
    bool inSight(int control) { return area->viewport()->rect().contains(seen(control)); }
    QPoint scrolled() const { return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()}; }

    QMdiArea* area = nullptr;
    ProbeRun large;
};

// Tab and Shift+Tab walk the whole window; the area scrolls each control
// just into sight: to the edge it came in at, no further.
TEST_F(LargeChild, TheAreaScrollsJustFarEnoughToShowEachControlTheKeyboardReaches) {
    // The window is larger than the area both ways, so it sits at the top-left and only the area's
    // scroll bars move.
    EXPECT_EQ(large.window().placementWidget()->pos(), QPoint(0, 0)) << "larger than the area: at its top-left";
    EXPECT_EQ(scrolled(), QPoint(0, 0));
    const QRect view = area->viewport()->rect();
    enum Edge { Any, Bottom, Right, Top, Left };
    struct Step {
        Qt::Key key;
        int control;
        Edge edge;  // the edge of the view the control then lies on
    };
    // Tab goes from 5 straight to 7, because the text 6 takes no focus. Each edge names the side
    // where the control enters the view. After wrapping back to 1, the view is scrolled fully to
    // the top again.
    const Step steps[] = {
        {Qt::Key_Tab, 2, Bottom},     {Qt::Key_Tab, 3, Right},      {Qt::Key_Tab, 4, Left},
        {Qt::Key_Tab, 5, Right},      {Qt::Key_Tab, 7, Any},        {Qt::Key_Tab, 1, Top},
        {Qt::Key_Backtab, 7, Bottom}, {Qt::Key_Backtab, 5, Bottom}, {Qt::Key_Backtab, 4, Left},
        {Qt::Key_Backtab, 3, Any},    {Qt::Key_Backtab, 2, Left},   {Qt::Key_Backtab, 1, Top},
    };
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_TRUE(settleUntil(
            [&] { return large.window().focusedControl() == step.control && inSight(step.control); }))
            << "control " << step.control << " at " << seen(step.control).x() << "," << seen(step.control).y();
        const QRect at = seen(step.control);
        switch (step.edge) {
        case Any: break;
        case Bottom: EXPECT_EQ(at.bottom(), view.bottom()) << "control " << step.control; break;
        case Right: EXPECT_EQ(at.right(), view.right()) << "control " << step.control; break;
        case Top: EXPECT_EQ(at.top(), view.top()) << "control " << step.control; break;
        // Going back to the left edge means the area has scrolled fully left, so the control lines
        // up with entry 1's left edge instead of the viewport's.
        case Left: EXPECT_EQ(at.left(), seen(1).left()) << "control " << step.control << ": back at the left"; break;
        }
    }
}

// A press on a control partly in sight leaves it where it is until the
// button comes up, so the click lands where it was aimed; then it comes into sight.
TEST_F(LargeChild, AClickedControlComesIntoSightOnceTheButtonIsReleased) {
    // Sets the scroll so that only the top 4 pixels of entry 2 are visible. For example, if the
    // entry's top is at 600 with the area unscrolled and the viewport is 300 high, below is 600 -
    // 296 = 304, and the top then shows at 296.
    const int below = seen(2).top() - (area->viewport()->height() - 4);  // 4 pixels of it in sight
    area->verticalScrollBar()->setValue(below);
    settle();
    ASSERT_EQ(seen(2).top(), area->viewport()->height() - 4);
    // The aim lies 2 pixels into the entry, inside the 4 pixels in sight, so the press lands on
    // the visible part.
    const QPoint aim(10, 2);
    QTest::mousePress(large.widget(2), Qt::LeftButton, Qt::NoModifier, aim);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), large.widget(2));
    EXPECT_EQ(scrolled().y(), below) << "nothing moves under the pressed button";
    // Only the release scrolls. The entry then comes in from below until its bottom lines up with
    // the viewport's bottom.
    QTest::mouseRelease(large.widget(2), Qt::LeftButton, Qt::NoModifier, aim);
    EXPECT_TRUE(settleUntil([&] { return inSight(2); }));
    EXPECT_EQ(seen(2).bottom(), area->viewport()->rect().bottom());
}

// The wheel turned over the window, on a text, an entry or a drop-down
// list, scrolls the area; the list keeps its choice.
TEST_F(LargeChild, TheWheelOverTheWindowScrollsTheArea) {
    // Index 1 is "Two". The final check shows that a wheel turned over the list scrolled the area
    // instead of changing the choice.
    auto* list = qobject_cast<QComboBox*>(large.window().widget(7));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(1);
    for (int control : {6, 1, 7}) {
        area->verticalScrollBar()->setValue(0);
        settle();
        // A delta of -120 is one notch toward the user, which scrolls down. The scroll is reset to
        // the top before each control.
        turnWheel(large.window().widget(control), -120);
        EXPECT_GT(scrolled().y(), 0) << "over control " << control;
    }
    EXPECT_EQ(list->currentText(), QStringLiteral("Two"));
}

TEST_F(Frame, ClosingAsksOnlyItsChildWindows) {
    Window& frame = startFrame();
    ProbeRun child, beside;
    child.start(kChildLayout);
    // This window has no "kind" of mdi, so it stands beside the frame rather than inside it.
    beside.start(R"({"procedure": "Beside", "window": {"caption": "Beside", "at": [null, null, 150, 80]},
                     "controls": []})");
    frame.post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(settleUntil([&] { return threadEnded(frameThread_) && threadEnded(child.thread()); }));
    EXPECT_TRUE(child.log.calls.contains(QStringLiteral("CloseDown:TAKECLOSEEVENT:0")));
    // A window of its own beside the frame is the program's to close once
    // the frame has gone; closing the frame does not touch it.
    EXPECT_TRUE(beside.running());
    // The frame thread has already ended here, so closeFrame in TearDown has nothing to wait for.
    // TearDown still closes the window beside the frame.
    frameThread_ = 0;
}

TEST_F(Frame, AChildThatRefusesToCloseKeepsTheFrameOpen) {
    Window& frame = startFrame();
    ProbeRun child;
    child.start(kChildLayout);
    // LEVEL_Done for TAKECLOSEEVENT makes the child refuse the close. The extra settle after the
    // logged event gives the frame time to end if it were going to.
    child.log.levels.insert(QStringLiteral("TAKECLOSEEVENT"), LEVEL_Done);
    frame.post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(settleUntil([&] { return child.log.calls.contains(QStringLiteral("CloseDown:TAKECLOSEEVENT:0")); }));
    settle();
    EXPECT_FALSE(threadEnded(frameThread_));
    EXPECT_TRUE(child.running());

    // With the level cleared, the child accepts the next close, and the frame and the child both
    // end.
    child.log.levels.clear();
    frame.post(EVENT_CloseWindow, 0, 0);
    EXPECT_TRUE(settleUntil([&] { return threadEnded(frameThread_) && threadEnded(child.thread()); }));
}

TEST_F(Frame, EachMenuChoiceStartsAFurtherWindowOnAThreadOfItsOwn) {
    // This stands in for the register procedure the menu item starts. Each run opens a window from
    // the register layout and runs its manager on the calling thread.
    threads::registerProcedure(QStringLiteral("BrowseForma_1"), [] {
        Window window(parseLayout(kRegisterLayout, QStringLiteral("test")), {});
        ProbeLog log;
        RecordingManager(window, log).RUN();
    });
    Window& frame = startFrame();
    QAction* item = mainWindow(frame)->menuBar()->actions()[2]->menu()->actions()[0];
    ASSERT_EQ(item->text(), QStringLiteral("Подготовка и печать 'Форма №1'"));
    item->trigger();
    item->trigger();
    std::vector<int> threadsOfRegisters;
    // The list is rebuilt on every poll, so it holds only the register windows open at that
    // moment.
    ASSERT_TRUE(settleUntil([&] {
        threadsOfRegisters.clear();
        for (Window* w : openWindows())
            if (w->procedure() == QStringLiteral("BrowseForma_1")) threadsOfRegisters.push_back(w->thread());
        return threadsOfRegisters.size() == 2;
    }));
    EXPECT_NE(threadsOfRegisters[0], threadsOfRegisters[1]);
    EXPECT_NE(threadsOfRegisters[0], frameThread_);
}

// The splash tests reuse the frame's setup and teardown but start the splash procedure alone.
class Splash : public Frame {};

TEST_F(Splash, ClosesOnAClickAnywhereInIt) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        const int thread = threads::START(Zast, 0);
        ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) != nullptr; }));
        Window& zast = *openWindowOf(QStringLiteral("Zast"));
        // The window's alert property at slot 255 must hold MouseLeft. A left or a right click on
        // picture control 5 then ends the splash thread.
        EXPECT_EQ(zast.propAt(0, PROP_Alrt, 255), MouseLeft);
        QTest::mouseClick(zast.widget(5), button);  // on the picture
        EXPECT_TRUE(settleUntil([thread] { return threadEnded(thread); }));
    }
}

TEST_F(Splash, ClosesWhenAnotherWindowBecomesActive) {
    const int thread = threads::START(Zast, 0);
    ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) != nullptr; }));
    // The splash is made active first, so that a new window becoming active takes the activation
    // away from it.
    activate(*openWindowOf(QStringLiteral("Zast")));
    ProbeRun other;
    other.start();
    EXPECT_TRUE(settleUntil([thread] { return threadEnded(thread); }));
}

// Entries 1 (plain), 2 (required), 3 (italic), a button 4 and a list 5 without a drop-down.
const char* const kHighlightLayout = R"({
 "window": {"at": [null, null, 200, 100], "font": {"name": "Arial", "size": 8}},
 "controls": [
  {"number": 1, "kind": "entry", "at": [10, 10, 60, 10], "use": "NAME"},
  {"number": 2, "kind": "entry", "at": [10, 25, 60, 10], "use": "REQ", "required": true},
  {"number": 3, "kind": "entry", "at": [10, 40, 60, 10], "use": "COUNT", "font": {"italic": true}},
  {"number": 4, "kind": "button", "at": [10, 60, 40, 14], "text": "OK"},
  {"number": 5, "kind": "list", "at": [100, 10, 80, 60]}
 ]})";

TEST(FocusHighlight, FollowsTheFocusAndRestoresEachControl) {
    ProbeRun probe;
    FocusHighlightClass highlight;
    // The highlight is fed from the probe's event hook on EVENT_Selected, as a window's manager
    // would feed it. The italic style is read before any focus change, to check later that entry 3
    // gets its own style back.
    probe.log.onEvent = [&](WINDOWMANAGER& manager) {
        if (EVENT() == EVENT_Selected) highlight.TAKESELECTED(manager.WINDOW(), FIELD());
    };
    probe.start(kHighlightLayout);
    Window& w = probe.window();
    const int italic = w.prop(3, PROP_FontStyle);
    ASSERT_EQ(italic, FONT_Normal | FONT_Italic);

    struct Step {
        // SCFIELD stays on the last highlighted entry when the focus moves to the button or to the
        // list, which take no highlight. Entry 2, being required, takes HIGHLIGHT_REQUIRED instead
        // of HIGHLIGHT_OTHER.
        Qt::Key key;  // pressed in the focused control; Qt::Key_unknown: focus the control directly
        int focus;
        std::vector<std::tuple<int, int, int>> looks;  // control, colour, style
        int scfield;
    };
    const std::vector<Step> steps{
        {Qt::Key_unknown, 1, {{1, HIGHLIGHT_OTHER, 700}, {2, COLOR_NONE, FONT_Normal}}, 1},
        {Qt::Key_Tab, 2, {{1, COLOR_NONE, FONT_Normal}, {2, HIGHLIGHT_REQUIRED, 700}}, 2},
        {Qt::Key_Tab, 3, {{2, COLOR_NONE, FONT_Normal}, {3, HIGHLIGHT_OTHER, 700}}, 3},
        {Qt::Key_Tab, 4, {{3, COLOR_NONE, italic}}, 3},  // a button takes no highlight
        {Qt::Key_Tab, 5, {{3, COLOR_NONE, italic}}, 3},  // nor a list without a drop-down
        {Qt::Key_unknown, 3, {{3, HIGHLIGHT_OTHER, 700}}, 3},
        {Qt::Key_Backtab, 2, {{3, COLOR_NONE, italic}, {2, HIGHLIGHT_REQUIRED, 700}}, 2},
    };
    for (const Step& step : steps) {
        if (step.key == Qt::Key_unknown) w.widget(step.focus)->setFocus(Qt::OtherFocusReason);
        else QTest::keyClick(QApplication::focusWidget(), step.key);
        settle();
        EXPECT_EQ(w.focusedControl(), step.focus);
        for (const auto& [control, color, style] : step.looks) {
            EXPECT_EQ(w.prop(control, PROP_Color), color) << "focus " << step.focus << " control " << control;
            EXPECT_EQ(w.prop(control, PROP_FontStyle), style) << "focus " << step.focus << " control " << control;
        }
        EXPECT_EQ(highlight.SCFIELD, step.scfield) << "focus " << step.focus;
    }
    // The required highlight shows on the widget as this background colour with a bold font.
    EXPECT_EQ(w.widget(2)->palette().color(QPalette::Base), QColor(255, 189, 189));
    EXPECT_TRUE(w.widget(2)->font().bold());
}

TEST(FocusHighlight, AHiddenOrDisabledControlClearsTheHighlight) {
    ProbeRun probe;
    probe.start(kHighlightLayout);
    Window& w = probe.window();
    FocusHighlightClass highlight;
    // This calls TAKESELECTED directly, without events. The second call on the same entry must not
    // save the highlighted look as the entry's own, or restoring it would keep the highlight.
    highlight.TAKESELECTED(w, 1);
    highlight.TAKESELECTED(w, 1);  // twice in a row: its own look stays saved
    w.setProp(2, PROP_Disable, 1);
    // Moving to a disabled entry clears SCFIELD to 0 and restores entry 1. The disabled entry
    // itself is left without a highlight.
    highlight.TAKESELECTED(w, 2);
    EXPECT_EQ(highlight.SCFIELD, 0);
    EXPECT_EQ(w.prop(1, PROP_Color), COLOR_NONE);
    EXPECT_EQ(w.prop(1, PROP_FontStyle), FONT_Normal);
    EXPECT_EQ(w.prop(2, PROP_Color), COLOR_NONE);
}

}  // namespace
}  // namespace kv::test
