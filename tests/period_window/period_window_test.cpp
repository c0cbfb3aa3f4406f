// The period window of the report of issued certificates, driven as the user
// drives it: opened from the frame's menu, typed into, "Печать" pressed by
// Enter and by the mouse, closed by "Выйти" and opened again.
#include "frame/focus_highlight.h"
#include "globals/program_globals.h"
#include "platform/threads/procedures.h"
#include "platform/window/properties.h"
#include "tests/form/form_driver.h"
#include "tests/period_window/period_session.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <set>

namespace kv::test {
namespace {

using namespace kv::window;
using namespace kv::test::period;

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

// The program as it starts, but for the report, which only records that it
// started.
class PeriodWindow : public PeriodSession {
protected:
    void SetUp() override {
        reports.clear();
        PeriodSession::SetUp();
        threads::registerProcedure(QStringLiteral("Rep_input1"), [] {
            reports.push_back({threads::currentThread().number(), D1.value(), D2.value(), COMMENT.text()});
        });
    }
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

// The report compares the status letter for letter, case included, so the
// window keeps the status exactly as typed whichever key confirms it; the
// list completes what is typed only where the letters match, case and all.
TEST_F(PeriodWindow, TheStatusIsKeptAsTypedAndCompletedOnlyInItsOwnCase) {
    const struct Case {
        const char* typed;
        Qt::Key confirm;
        const char* kept;
    } cases[] = {
        {"выдано", Qt::Key_Tab, "выдано"},    {"выдано", Qt::Key_Return, "выдано"},
        {"ВЫДАНО", Qt::Key_Tab, "ВЫДАНО"},    {"испорч", Qt::Key_Tab, "испорч"},
        {"Испорч", Qt::Key_Tab, "Испорчено"}, {"Испорч", Qt::Key_Return, "Испорчено"},
    };
    Window& window = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " " << c.confirm);
        focusOn(window, COMMENT_BOX);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        typeText(window, COMMENT_BOX, QString::fromUtf8(c.typed));
        QTest::keyClick(QApplication::focusWidget(), c.confirm);
        settle();
        EXPECT_EQ(COMMENT.text(), QString::fromUtf8(c.kept));
        EXPECT_EQ(shownText(window, COMMENT_BOX), QString::fromUtf8(c.kept));
    }
    EXPECT_EQ(reports.size(), 2u) << "Enter printed twice";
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
