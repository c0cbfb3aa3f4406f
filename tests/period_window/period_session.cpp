#include "tests/period_window/period_session.h"

#include "app/procedures.h"
#include "frame/main_frame.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "platform/text/day_number.h"
#include "platform/threads/procedures.h"
#include "tests/form/form_driver.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <set>

namespace kv::test {

using namespace kv::window;

// The optional result is dereferenced unchecked, so callers must pass a real date.
qint32 day(int year, int month, int dayOfMonth) { return *text::dayNumberOf(year, month, dayOfMonth); }

// Starts the program for a test: sets up the ini manager, thread steps and registered procedures,
// blanks the shared period and status, starts Main on a thread and closes the Zast splash window.
// TearDown closes the windows, waits for every thread and takes the ini manager down; open, exit,
// pressEnter and chooseStatus drive a period window through its widgets and settle, so each
// returns after the program has reacted.
void PeriodSession::SetUp() {
    constructINIMGR();
    INIMGR().INIT(QStringLiteral("Kvendar.INI"));
    installThreadSteps();
    registerProgramProcedures();
    // D1, D2 and COMMENT are shared globals; blanking them keeps one test's period and status out
    // of the next.
    D1.set(0);
    D2.set(0);
    COMMENT.setText(u"");
    frameThread_ = threads::START(Main, 0);
    ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) != nullptr; }));
    openWindowOf(QStringLiteral("Zast"))->post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) == nullptr; }));
}

void PeriodSession::TearDown() {
    // Main is closed first and its thread waited out; only then are any windows still open closed.
    openWindowOf(QStringLiteral("Main"))->post(EVENT_CloseWindow, 0, 0);
    EXPECT_TRUE(settleUntil([this] { return threadEnded(frameThread_); }));
    for (Window* w : openWindows()) w->post(EVENT_CloseWindow, 0, 0);
    EXPECT_TRUE(settleUntil([] { return threads::liveThreads().empty(); }));
    threads::setThreadHooks({});
    // The hooks are cleared and the ini manager killed only after every thread has ended.
    INIMGR().KILL();
    destroyINIMGR();
}

Window& PeriodSession::open() {
    // The windows open before the menu choice are noted, so the new Rep_data window is told apart
    // from one already open.
    std::set<Window*> before;
    for (Window* w : openWindows()) before.insert(w);
    auto* frame = qobject_cast<QMainWindow*>(openWindowOf(QStringLiteral("Main"))->placementWidget());
    // The item is found by position, third menu and its third action; the text check flags a
    // change in the menu's layout.
    QAction* item = frame->menuBar()->actions()[2]->menu()->actions()[2];
    EXPECT_EQ(item->text(), QStringLiteral("Отчет о выданных документах"));
    item->trigger();
    Window* opened = nullptr;
    EXPECT_TRUE(settleUntil([&] {
        for (Window* w : openWindows())
            if (w->procedure() == QStringLiteral("Rep_data") && !before.contains(w)) opened = w;
        return opened != nullptr;
    }));
    activate(*opened);
    return *opened;
}

void PeriodSession::exit(Window& window) {
    const int thread = window.thread();
    click(window, period::CANCELBUTTON);
    EXPECT_TRUE(settleUntil([thread] { return threadEnded(thread); }));
}

void PeriodSession::pressEnter(Window& window, int control) {
    QTest::keyClick(lineEditOf(window, control), Qt::Key_Return);
    settle();
}

void PeriodSession::chooseStatus(Window& window, int row) {
    auto* combo = static_cast<QComboBox*>(window.widget(period::COMMENT_BOX));
    focusOn(window, period::COMMENT_BOX);
    combo->showPopup();
    settle();
    QAbstractItemView* list = combo->view();
    // Clicks the row's centre in the popup's viewport, as a user would, rather than setting the
    // current index.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    settle();
}

}  // namespace kv::test
