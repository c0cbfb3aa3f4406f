// The character counters as the officer meets them: exact when the focus
// arrives, then following the key codes of the reported changes, shown on
// both sides at the next redisplay.
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "platform/window/properties.h"
#include "register/update_forma1_controls.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/update_forma1/editor_fixture.h"
#include "tests/window/window_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace kv::test {
namespace {

using namespace kv::window;
namespace control = forma1_controls;

// These are control numbers, not field numbers; the comments give each entry's width.
constexpr int kF10 = 13;  // 30 characters
constexpr int kF1 = 96;   // 17 characters

class Counters : public EditorTest {
protected:
    // Opens a stored certificate with F1 full, F2 of 10 characters, F3 of
    // one and F10 of six, the counters left at 7 and 5 by earlier editing.
    Window& openStored() {
        RecordBuffer certificate(forma1Layout());
        certificate.setNumber(FRM_NOMSV, 1);
        certificate.setText(QStringLiteral("FRM:F1"), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        certificate.setText(QStringLiteral("FRM:F2"), QStringLiteral("0123456789"));
        certificate.setText(QStringLiteral("FRM:F3"), QStringLiteral("x"));
        certificate.setText(QStringLiteral("FRM:F10"), QStringLiteral("abcdef"));
        const store::Position position = add(certificate);
        // Set after the certificate is stored so that the window opens with the displays reading 7
        // and 5.
        VS_SIM.set(7);
        KOL_SIM.set(5);
        return *open(REQUEST_Change, position);
    }
    void TearDown() override {
        // Cancels an editor that a test left open, so the next test starts without a window;
        // closed then waits for the editor thread to go idle.
        if (openWindowOf(QStringLiteral("UpdateForma_1"))) click(editorWindow(), control::CANCEL);
        EXPECT_TRUE(closed());
    }
    static QLineEdit* entry(Window& window, int c) { return static_cast<QLineEdit*>(window.widget(c)); }
    // What the two displays of a side show: the width, then the free count.
    static QStringList displays(Window& window, int widthDisplay, int freeDisplay) {
        // Trimmed because the displays pad their numbers.
        return {shownText(window, widthDisplay).trimmed(), shownText(window, freeDisplay).trimmed()};
    }
    static void focusOnControl(Window& window, int c) {
        window.SELECT(c);
        settle();
    }
};

TEST_F(Counters, AfterTabTheDisplaysKeepThePreviousNumbersUntilTheFirstCountedChange) {
    Window& window = openStored();
    EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), QStringList({"7", "5"}));
    focusOnControl(window, entryOf(window, QStringLiteral("FRM:F3")));
    // F3 holds 1 character of 72, so the free count becomes 71 when the focus arrives, while the
    // displays are not redrawn.
    EXPECT_EQ(KOL_SIM.value(), 71);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(window.focusedControl(), control::FRM_F2);
    // F2 holds 10 of 72, so the count is 62, yet the displays still read 7 and 5.
    EXPECT_EQ(KOL_SIM.value(), 62);
    EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), QStringList({"7", "5"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    settle();
    // Typing X both counts (62 to 61) and redraws the displays, which now show F2's width of 72.
    EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), QStringList({"72", "61"}));
    // The other side shows the counters as they stand once it comes forward.
    window.setProp(control::CURRENTTAB, PROP_Selected, 2);
    settle();
    EXPECT_EQ(displays(window, control::VS_SIM_2, control::KOL_SIM_2),
              QStringList({QString::number(VS_SIM.value()), QString::number(KOL_SIM.value())}));
}

// F10 is 30 wide and holds "abcdef", so the count starts at 24. Each step's change comes from the
// key, not from the text: Backspace on a four-character selection raises the count by one (23 to
// 24), and Ctrl+V of five characters lowers it by one (24 to 23).
TEST_F(Counters, EachReportedChangeMovesTheFreeCountByItsKeyCodeNotByTheText) {
    Window& window = openStored();
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QLineEdit* f10 = entry(window, kF10);
    struct Step {
        const char* what;
        std::function<void()> act;
        QString text;   // what the entry then holds
        int freeCount;  // KOL_SIM
    };
    auto key = [f10](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [f10, k, m] { QTest::keyClick(f10, k, m); };
    };
    const std::vector<Step> steps{
        {"focus arrives, which redisplays nothing", [&] { window.SELECT(kF10); }, "abcdef", 24},
        {"Home", key(Qt::Key_Home), "abcdef", 23},
        {"Right", key(Qt::Key_Right), "abcdef", 23},
        {"Delete", key(Qt::Key_Delete), "acdef", 24},
        {"Backspace", key(Qt::Key_Backspace), "cdef", 25},
        {"Backspace at the start changes nothing", key(Qt::Key_Backspace), "cdef", 25},
        {"a letter", key(Qt::Key_Z), "zcdef", 24},
        {"Shift+End selects", key(Qt::Key_End, Qt::ShiftModifier), "zcdef", 23},
        {"Backspace on a selection", key(Qt::Key_Backspace), "z", 24},
        {"Ctrl+V of five characters", key(Qt::Key_V, Qt::ControlModifier), "z12345", 23},
        {"a left click that moves the caret", [f10] { QTest::mouseClick(f10, Qt::LeftButton, {}, QPoint(2, 5)); },
         "z12345", 23},
        {"Ctrl+Right", key(Qt::Key_Right, Qt::ControlModifier), "z12345", 22},
        {"Shift+Home", key(Qt::Key_Home, Qt::ShiftModifier), "z12345", 21},
        {"Ctrl+X", key(Qt::Key_X, Qt::ControlModifier), "", 21},
        {"two keys before the first is handled count once, by the second",
         [f10] {
             QTest::keyClick(f10, Qt::Key_A);
             QTest::keyClick(f10, Qt::Key_B);
             QTest::keyClick(f10, Qt::Key_Backspace);
         },
         "a", 22},
        {"a double click", [f10] { QTest::mouseDClick(f10, Qt::LeftButton, {}, QPoint(4, 5)); }, "a", 21},
    };
    // Taken before the steps because the first step, focus arriving, is expected to leave these
    // displays unchanged.
    const QStringList before = displays(window, control::VS_SIM, control::KOL_SIM);
    for (const Step& step : steps) {
        step.act();
        settle();
        EXPECT_EQ(f10->text(), step.text) << step.what;
        EXPECT_EQ(KOL_SIM.value(), step.freeCount) << step.what;
        // After the first step, every counted change has redrawn the displays, which then show
        // F10's width of 30 and the current count.
        const QStringList shown = &step == &steps.front()
                                      ? before
                                      : QStringList({QStringLiteral("30"), QString::number(step.freeCount)});
        EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), shown) << step.what;
    }
}

TEST_F(Counters, AFullEntryRefusesAFurtherCharacterAndCaretKeysDriftBelowZero) {
    Window& window = openStored();
    focusOnControl(window, kF1);
    // F1 holds all 17 of its characters, so nothing is free.
    EXPECT_EQ(KOL_SIM.value(), 0);
    QTest::keyClick(entry(window, kF1), Qt::Key_Z);
    settle();
    EXPECT_EQ(entry(window, kF1)->text(), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(KOL_SIM.value(), 0);
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(entry(window, kF1), k);
        settle();
    }
    // The refused Z left the count at 0, and Home and End each lowered it by one, reaching -2.
    EXPECT_EQ(KOL_SIM.value(), -2);
    EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), QStringList({"17", "-2"}));
}

TEST_F(Counters, NothingClampsTheFreeCountAboveTheWidth) {
    Window& window = *open(REQUEST_Insert);
    focusOnControl(window, control::FRM_F2);
    // A new certificate's F2 is empty, so all 72 characters are free.
    EXPECT_EQ(KOL_SIM.value(), 72);
    QApplication::clipboard()->setText(QString(72, QLatin1Char('w')));
    QTest::keyClick(entry(window, control::FRM_F2), Qt::Key_V, Qt::ControlModifier);
    settle();
    for (int i = 0; i < 72; ++i) {
        QTest::keyClick(entry(window, control::FRM_F2), Qt::Key_Backspace);
        settle();
    }
    // The paste counts once, 72 to 71, and each of the 72 Backspaces adds one, reaching 143; the
    // free-count display then shows "##".
    EXPECT_EQ(KOL_SIM.value(), 143);
    EXPECT_EQ(displays(window, control::VS_SIM, control::KOL_SIM), QStringList({"72", "##"}));
}

TEST_F(Counters, EntriesThatAreNotCountedLeaveBothCountersAlone) {
    Window& window = openStored();
    for (const char* field : {"FRM:F35", "FRM:F351", "FRM:F47", "FRM:F231", "FRM:NOMSV"}) {
        focusOnControl(window, entryOf(window, QLatin1String(field)));
        // Reset after the focus arrives, so only the typing is measured.
        VS_SIM.set(7);
        KOL_SIM.set(5);
        typeIn(window, entryOf(window, QLatin1String(field)), QStringLiteral("12"));
        EXPECT_EQ(KOL_SIM.value(), 5) << field;
        EXPECT_EQ(VS_SIM.value(), 7) << field;
    }
}

}  // namespace
}  // namespace kv::test
