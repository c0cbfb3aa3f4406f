// The period window of the report of issued certificates, driven as the user
// drives it: opened from the frame's menu, typed into, "Печать" pressed by
// Enter and by the mouse, closed by "Выйти" and opened again.
#include "app/procedures.h"
#include "frame/focus_highlight.h"
#include "frame/main_frame.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "platform/text/day_number.h"
#include "platform/threads/procedures.h"
#include "platform/window/properties.h"
#include "tests/form/form_driver.h"
#include "tests/support/temp_dir.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>
#include <set>

namespace kv::test {
namespace {

using namespace kv::window;

// The window's controls.
constexpr int D1_PROMPT = 1, D1_ENTRY = 2, D2_PROMPT = 3, D2_ENTRY = 4, COMMENT_PROMPT = 5, COMMENT_BOX = 6;
constexpr int OKBUTTON = 7, CANCELBUTTON = 8;

qint32 day(int year, int month, int dayOfMonth) { return *text::dayNumberOf(year, month, dayOfMonth); }

// A report that "Печать" started: its thread, and the period and status it
// found when it started.
struct StartedReport {
    int thread = 0;
    qint32 d1 = 0, d2 = 0;
    QString comment;
    bool operator==(const StartedReport&) const = default;
};

void PrintTo(const StartedReport& r, std::ostream* out) {
    *out << "{thread " << r.thread << ", " << r.d1 << ", " << r.d2 << ", \"" << r.comment.toStdString() << "\"}";
}

// The reports started in this test, in the order they started.
std::vector<StartedReport> reports;

// The program as it starts, with a frame, every procedure registered as the
// program registers it but the report, which only records that it started.
class PeriodWindow : public ::testing::Test {
protected:
    void SetUp() override {
        constructINIMGR();
        INIMGR().INIT(QStringLiteral("Kvendar.INI"));
        installThreadSteps();
        registerProgramProcedures();
        reports.clear();
        threads::registerProcedure(QStringLiteral("Rep_input1"), [] {
            reports.push_back({threads::currentThread().number(), D1.value(), D2.value(), COMMENT.text()});
        });
        D1.set(0);
        D2.set(0);
        COMMENT.setText(u"");
        frameThread_ = threads::START(Main, 0);
        ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) != nullptr; }));
        openWindowOf(QStringLiteral("Zast"))->post(EVENT_CloseWindow, 0, 0);
        ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) == nullptr; }));
    }

    void TearDown() override {
        openWindowOf(QStringLiteral("Main"))->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([this] { return threadEnded(frameThread_); }));
        for (Window* w : openWindows()) w->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([] { return threads::liveThreads().empty(); }));
        threads::setThreadHooks({});
        INIMGR().KILL();
        destroyINIMGR();
    }

    // Chooses "Отчет о выданных документах" in the frame's menu and waits for
    // the further period window it opens, which it makes the active window.
    Window& open() {
        std::set<Window*> before;
        for (Window* w : openWindows()) before.insert(w);
        auto* frame = qobject_cast<QMainWindow*>(openWindowOf(QStringLiteral("Main"))->placementWidget());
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

    // Presses "Выйти" and waits until the window's thread has ended.
    void exit(Window& window) {
        const int thread = window.thread();
        click(window, CANCELBUTTON);
        EXPECT_TRUE(settleUntil([thread] { return threadEnded(thread); }));
    }

    void pressEnter(Window& window, int control) {
        QTest::keyClick(lineEditOf(window, control), Qt::Key_Return);
        settle();
    }

    void chooseStatus(Window& window, int row) {
        auto* combo = static_cast<QComboBox*>(window.widget(COMMENT_BOX));
        focusOn(window, COMMENT_BOX);
        combo->showPopup();
        settle();
        QAbstractItemView* list = combo->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        settle();
    }

    TempDirScope dir;
    int frameThread_ = 0;
};

TEST_F(PeriodWindow, OpensFromTheFrameMenuAsAWindowOfItsOwnBesideTheFrame) {
    Window& window = open();
    EXPECT_NE(window.thread(), frameThread_);
    QWidget* top = window.placementWidget();
    EXPECT_TRUE(top->isWindow()) << "not a child window in the frame's client area";
    EXPECT_EQ(top->windowTitle(), QStringLiteral("За период"));
    EXPECT_EQ(window.clientWidget()->size(),
              QSize(qRound(191 * window.dialogUnitX()), qRound(75 * window.dialogUnitY())));

    const std::vector<std::pair<int, const char*>> texts{
        {D1_PROMPT, "С"}, {D2_PROMPT, "по"}, {COMMENT_PROMPT, "С каким комментарием"},
        {OKBUTTON, "Печать"}, {CANCELBUTTON, "Выйти"},
    };
    for (const auto& [control, text] : texts) EXPECT_EQ(window.propText(control, PROP_Text), QString::fromUtf8(text));
    EXPECT_EQ(window.propText(OKBUTTON, PROP_Tip), QStringLiteral("Распечатать отчет за период"));
    EXPECT_EQ(window.propText(CANCELBUTTON, PROP_Tip), QStringLiteral("Закрыть окно"));
    EXPECT_EQ(window.defaultButton(), OKBUTTON);
    auto* combo = static_cast<QComboBox*>(window.widget(COMMENT_BOX));
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->maxVisibleItems(), 5);
    QStringList choices;
    for (int row = 0; row < combo->count(); ++row) choices.append(combo->itemText(row));
    EXPECT_EQ(choices, QStringList({"Выдано", "Испорчено", "Образец"}));

    // The focus starts on the first date and the highlight follows it.
    EXPECT_EQ(window.focusedControl(), D1_ENTRY);
    for (int next : {D2_ENTRY, COMMENT_BOX, OKBUTTON}) {
        const int before = window.focusedControl();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        ASSERT_EQ(window.focusedControl(), next);
        EXPECT_EQ(window.prop(before, PROP_Color), COLOR_NONE) << before;
        EXPECT_EQ(window.prop(before, PROP_FontStyle), FONT_Normal) << before;
        if (next == OKBUTTON) continue;
        EXPECT_EQ(window.prop(next, PROP_Color), HIGHLIGHT_OTHER) << next;
        EXPECT_EQ(window.prop(next, PROP_FontStyle), HIGHLIGHT_STYLE) << next;
    }
}

TEST_F(PeriodWindow, WhatIsTypedOrChosenGoesIntoThePeriodAndTheStatus) {
    Window& window = open();
    typeInto(window, D1_ENTRY, QStringLiteral("1.3.2011"));
    typeInto(window, D2_ENTRY, QStringLiteral("31.03.2011"));
    typeText(window, COMMENT_BOX, QStringLiteral("Испорченный"));  // two letters past the status's 9
    focusOn(window, D1_ENTRY);
    EXPECT_EQ(D1.value(), day(2011, 3, 1));
    EXPECT_EQ(D2.value(), day(2011, 3, 31));
    EXPECT_EQ(COMMENT.text(), QStringLiteral("Испорченн"));
    EXPECT_EQ(shownText(window, D1_ENTRY), QStringLiteral(" 1.03.2011"));
    EXPECT_EQ(lineEditOf(window, D1_ENTRY)->alignment() & Qt::AlignRight, Qt::AlignRight);

    chooseStatus(window, 2);
    EXPECT_EQ(COMMENT.text(), QStringLiteral("Образец"));

    // An emptied date is no date.
    typeInto(window, D1_ENTRY, QString());
    QTest::keyClick(lineEditOf(window, D1_ENTRY), Qt::Key_Delete);
    focusOn(window, D2_ENTRY);
    EXPECT_EQ(D1.value(), 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(PeriodWindow, AnImpossibleDateIsRefusedAndTheOldOneStays) {
    Window& window = open();
    typeInto(window, D2_ENTRY, QStringLiteral("31.03.2011"));
    focusOn(window, D1_ENTRY);
    for (Qt::Key confirm : {Qt::Key_Tab, Qt::Key_Return}) {
        typeInto(window, D2_ENTRY, QStringLiteral("31.02.2011"));
        QTest::keyClick(lineEditOf(window, D2_ENTRY), confirm);
        settle();
        EXPECT_EQ(D2.value(), day(2011, 3, 31));
        EXPECT_EQ(shownText(window, D2_ENTRY), QStringLiteral("31.03.2011"));
        EXPECT_EQ(window.focusedControl(), D2_ENTRY) << "selected again";
    }
    EXPECT_TRUE(reports.empty()) << "Enter on a refused date prints nothing";
}

TEST_F(PeriodWindow, EachPressOfPrintStartsAFurtherReportAndTheWindowStaysOpen) {
    Window& window = open();
    typeInto(window, D1_ENTRY, QStringLiteral("1.3.2011"));
    typeInto(window, D2_ENTRY, QStringLiteral("31.3.2011"));
    pressEnter(window, D2_ENTRY);  // the date typed is taken before the press
    pressEnter(window, D2_ENTRY);
    chooseStatus(window, 0);
    typeInto(window, D1_ENTRY, QStringLiteral("15.3.2011"));
    click(window, OKBUTTON);

    ASSERT_EQ(reports.size(), 3u);
    const std::vector<StartedReport> expected{
        {reports[0].thread, day(2011, 3, 1), day(2011, 3, 31), QString()},
        {reports[1].thread, day(2011, 3, 1), day(2011, 3, 31), QString()},
        {reports[2].thread, day(2011, 3, 15), day(2011, 3, 31), QStringLiteral("Выдано")},
    };
    EXPECT_EQ(reports, expected);
    const std::set<int> threads{reports[0].thread, reports[1].thread, reports[2].thread, window.thread()};
    EXPECT_EQ(threads.size(), 4u) << "each report on a new thread of its own";
    EXPECT_EQ(openWindowOf(QStringLiteral("Rep_data")), &window);
    EXPECT_EQ(shownText(window, D1_ENTRY), QStringLiteral("15.03.2011"));
}

TEST_F(PeriodWindow, ANewWindowShowsTheLastValuesEnteredAtThePlaceKept) {
    Window& first = open();
    typeInto(first, D1_ENTRY, QStringLiteral("1.3.2011"));
    typeInto(first, D2_ENTRY, QStringLiteral("31.3.2011"));
    typeText(first, COMMENT_BOX, QStringLiteral("Выдано"));
    focusOn(first, D1_ENTRY);
    first.placementWidget()->move(40, 50);
    exit(first);
    EXPECT_TRUE(INIMGR().sectors().contains("Rep_data"));

    Window& again = open();
    EXPECT_EQ(again.placementWidget()->pos(), QPoint(40, 50));
    EXPECT_EQ(shownText(again, D1_ENTRY), QStringLiteral(" 1.03.2011"));
    EXPECT_EQ(shownText(again, D2_ENTRY), QStringLiteral("31.03.2011"));
    EXPECT_EQ(shownText(again, COMMENT_BOX), QStringLiteral("Выдано"));

    // Two period windows at once edit the one period: each shows the other's
    // change once it is active again.
    Window& second = open();
    typeInto(second, D2_ENTRY, QStringLiteral("30.4.2011"));
    focusOn(second, D1_ENTRY);
    activate(again);
    EXPECT_EQ(shownText(again, D2_ENTRY), QStringLiteral("30.04.2011"));
    exit(second);
    exit(again);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace kv::test
