// Events and levels in dispatch order, entries with pictures, immediate
// entries, the default button and the accept-all pass, on a real window.
#include "platform/text/day_number.h"
#include "platform/text/packed_decimal.h"
#include "platform/window/help.h"
#include "platform/window/keycodes.h"
#include "platform/window/properties.h"
#include "tests/window/probe_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// Valid only for entry controls (1, 2, 3 and 7 in the probe layout), whose widgets are line edits.
QLineEdit* entry(ProbeRun& probe, int control) { return static_cast<QLineEdit*>(probe.widget(control)); }

// The calls logged for one event kind, in order.
QStringList callsOf(const ProbeRun& probe, const QString& event) {
    // The prefix includes the colon, so only entries whose event part equals event match.
    QStringList calls;
    for (const QString& call : probe.log.calls)
        if (call.startsWith(event + QLatin1Char(':'))) calls.append(call);
    return calls;
}

// The log is cleared after the focus settles, so the events the focus change raised stay out of
// what the test compares.
void focus(ProbeRun& probe, int control) {
    probe.widget(control)->setFocus(Qt::OtherFocusReason);
    settle();
    probe.log.calls.clear();
    probe.log.keycodes.clear();
}

// Each case starts a fresh probe, so no level or log entry carries over; a click on button 8
// raises Accepted for field 8, and a handler answering LEVEL_Done stops the handlers after it.
TEST(WindowDispatch, HandlersRunInOrderAndALevelStopsTheRest) {
    struct Case {
        const char* stopAt;  // the handler answering LEVEL_Done, or nullptr
        QStringList expected;
    };
    const std::vector<Case> cases{
        {nullptr, {"Accepted:TAKEACCEPTED:8", "Accepted:TAKEFIELDEVENT:8", "Accepted:component:8"}},
        {"TAKEACCEPTED", {"Accepted:TAKEACCEPTED:8"}},
        {"TAKEFIELDEVENT", {"Accepted:TAKEACCEPTED:8", "Accepted:TAKEFIELDEVENT:8"}},
    };
    for (const Case& c : cases) {
        ProbeRun probe;
        probe.start();
        if (c.stopAt) probe.log.levels.insert(QLatin1String(c.stopAt), LEVEL_Done);
        QTest::mouseClick(probe.widget(8), Qt::LeftButton);
        settle();
        EXPECT_EQ(callsOf(probe, QStringLiteral("Accepted")), c.expected) << (c.stopAt ? c.stopAt : "none");
    }
}

// GainFocus is a window event with field 0: TAKEWINDOWEVENT and the component run, TAKEFIELDEVENT
// never does.
TEST(WindowDispatch, WindowEventsSkipTheFieldHandler) {
    ProbeRun probe;
    probe.start();
    probe.log.calls.clear();
    probe.window().post(EVENT_GainFocus, 0, 0);
    settle();
    EXPECT_EQ(callsOf(probe, QStringLiteral("GainFocus")),
              QStringList({"GainFocus:TAKEWINDOWEVENT:0", "GainFocus:component:0"}));
}

// Button 9 raises CloseWindow; with TAKECLOSEEVENT answering LEVEL_Done the window stays and
// running() remains true. Then LEVEL_End from TAKEACCEPTED ends RUN and with it the thread.
TEST(WindowDispatch, CloseAnsweredDoneKeepsTheWindowAndEndEndsTheLoop) {
    ProbeRun probe;
    probe.start();
    probe.log.levels.insert(QStringLiteral("TAKECLOSEEVENT"), LEVEL_Done);
    QTest::mouseClick(probe.widget(9), Qt::LeftButton);  // the standard close action
    settle();
    EXPECT_TRUE(callsOf(probe, QStringLiteral("CloseWindow")).contains("CloseWindow:TAKECLOSEEVENT:0"));
    EXPECT_TRUE(probe.running());

    probe.log.levels.clear();
    probe.log.levels.insert(QStringLiteral("TAKEACCEPTED"), LEVEL_End);
    QTest::mouseClick(probe.widget(8), Qt::LeftButton);
    EXPECT_TRUE(settleUntil([&] { return threadEnded(probe.thread()); }));
}

TEST(WindowEntries, ReadsTypedTextThroughThePictureOrRejectsIt) {
    ProbeRun probe;
    probe.start();
    focus(probe, 2);
    // Entry 2 has the date picture "d6.b"; "15.3.2011" is read as a date, stored as a day number
    // in DATE's four bytes and shown back as "15.03.2011".
    QTest::keyClicks(entry(probe, 2), "15.3.2011");
    QTest::keyClick(entry(probe, 2), Qt::Key_Tab);
    settle();
    const qint32 march15 = *text::dayNumberOf(2011, 3, 15);
    EXPECT_EQ(text::loadDayNumber(probe.variables.date.data()), march15);
    EXPECT_EQ(entry(probe, 2)->text(), QStringLiteral("15.03.2011"));
    EXPECT_EQ(callsOf(probe, QStringLiteral("Accepted")).value(0), QStringLiteral("Accepted:TAKEACCEPTED:2"));

    // 31 February is no date: the entry is rejected, DATE keeps 15 March, the text before comes
    // back and the focus stays on 2.
    focus(probe, 2);
    entry(probe, 2)->selectAll();
    QTest::keyClicks(entry(probe, 2), "31.02.2011");
    QTest::keyClick(entry(probe, 2), Qt::Key_Tab);
    settle();
    EXPECT_EQ(text::loadDayNumber(probe.variables.date.data()), march15);
    EXPECT_TRUE(callsOf(probe, QStringLiteral("Rejected")).contains("Rejected:TAKEREJECTED:2"));
    EXPECT_TRUE(callsOf(probe, QStringLiteral("Accepted")).isEmpty());
    EXPECT_EQ(entry(probe, 2)->text(), QStringLiteral("15.03.2011"));
    EXPECT_EQ(probe.window().focusedControl(), 2);
}

// Entry 1 has picture "s5" over the five-character NAME, so "fg" is refused.
TEST(WindowEntries, RefuseCharactersBeyondThePictureOrTheCodePage) {
    ProbeRun probe;
    probe.start();
    focus(probe, 1);
    QTest::keyClicks(entry(probe, 1), "abcdefg");
    EXPECT_EQ(entry(probe, 1)->text(), QStringLiteral("abcde"));
    entry(probe, 1)->clear();
    // Key_unknown with the character as text lets characters with no Qt key reach the entry as
    // typed text.
    for (QChar c : QString::fromUtf8("żжłw"))  // ż and ł are not in Windows-1251
        QTest::sendKeyEvent(QTest::Click, entry(probe, 1), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(entry(probe, 1)->text(), QString::fromUtf8("жw"));
    entry(probe, 1)->insert(QStringLiteral("abcdefg"));  // as a drop does: refused whole, never cut
    EXPECT_EQ(entry(probe, 1)->text(), QString::fromUtf8("жw"));
}

TEST(WindowEntries, NumberEntriesTakeNoMoreDigitsThanTheirFieldHolds) {
    QByteArray layout(kProbeLayout);
    layout.replace("\"n_5b\"", "\"n_8b\"");  // COUNT holds 5 digits, shown in 8 places
    ProbeRun probe;
    probe.start(layout.constData());
    focus(probe, 3);
    QLineEdit* count = entry(probe, 3);
    struct Case {
        const char* shown;
        const char* typed;
        const char* after;
    };
    // Leading zeros and the picture's places are not counted: "00123456" keeps 00 plus the five
    // digits 12345 and refuses 6; "     123" takes 4 and 5, reaching five digits, and refuses 6.
    const std::vector<Case> cases{
        {"", "123456", "12345"},
        {"", "-123456", "-12345"},
        {"", "00123456", "0012345"},              // leading zeros take no digit of the field
        {"     123", "456", "     12345"},       // nor do the places the number is shown in
    };
    for (const Case& c : cases) {
        // The shown text is reset before each case, so no case types on top of the one before.
        probe.window().setPropText(3, PROP_Text, QLatin1String(c.shown));
        QTest::keyClicks(count, c.typed);
        EXPECT_EQ(count->text(), QLatin1String(c.after)) << c.typed;
    }
    settle();
    probe.log.keycodes.clear();
    // The field already holds five digits, so the key, the paste of "1" and the direct insert are
    // all refused, and none reports a key code.
    QTest::keyClick(count, Qt::Key_9);  // refused: nothing to report
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
    count->insert(QStringLiteral("1"));
    settle();
    EXPECT_EQ(count->text(), QStringLiteral("     12345"));
    EXPECT_TRUE(probe.log.keycodes.empty());

    // Tab accepts the entry, packing 12345 into COUNT's three bytes.
    QTest::keyClick(count, Qt::Key_Tab);
    settle();
    EXPECT_EQ(text::unpackDecimal(probe.variables.count.data(), 3), 12345);
}

// Entry 3 is immediate: each change of text or caret raises NewSelection, whose KEYCODE is logged,
// and a key that changes neither raises nothing.
TEST(WindowEntries, ImmediateEntryReportsEachChangeWithItsKeyCode) {
    ProbeRun probe;
    probe.start();
    focus(probe, 3);
    QLineEdit* count = entry(probe, 3);
    QTest::keyClick(count, Qt::Key_7);
    settle();
    QTest::keyClick(count, Qt::Key_Left);
    settle();
    QTest::keyClick(count, Qt::Key_Left);  // already at the start: nothing moves
    settle();
    QTest::keyClick(count, Qt::Key_End, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(probe.log.keycodes, std::vector<int>({'7', LeftKey, ShiftBit | EndKey}));
    EXPECT_EQ(callsOf(probe, QStringLiteral("NewSelection")).value(0),
              QStringLiteral("NewSelection:TAKENEWSELECTION:3"));

    probe.log.keycodes.clear();
    QTest::keyClick(count, Qt::Key_X, Qt::ControlModifier);  // cutting reports nothing
    settle();
    EXPECT_TRUE(probe.log.keycodes.empty());
    EXPECT_TRUE(count->text().isEmpty());

    QTest::keyClick(count, Qt::Key_1);  // two keys before the thread runs: one event
    QTest::keyClick(count, Qt::Key_2);
    settle();
    EXPECT_EQ(probe.log.keycodes, std::vector<int>({'2'}));
    EXPECT_EQ(text::unpackDecimal(probe.variables.count.data(), 3), 0);  // not yet accepted

    probe.window().setProp(3, PROP_ReadOnly, 1);  // refuses typing silently, still reports the caret
    probe.log.keycodes.clear();
    QTest::keyClick(count, Qt::Key_5);
    QTest::keyClick(count, Qt::Key_Home);
    settle();
    EXPECT_EQ(count->text(), QStringLiteral("12"));
    // The refused 5 reports nothing; Home still moves the caret and is reported.
    EXPECT_EQ(probe.log.keycodes, std::vector<int>({HomeKey}));
}

// Triggers an action of the entry's context menu by the start of its text.
void fromContextMenu(QLineEdit* entry, const QString& words) {
    // A keyboard-reason context menu opens at (2,2); the menu is then found as the active popup.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), entry->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(entry, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    // Action texts keep their mnemonic ampersands, so words must match them, e.g. "&Paste"; every
    // action starting with words is triggered.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(words)) action->trigger();
    menu->close();
}

// The menu follows the same rules as the keys: a paste that would make six digits is refused
// whole, and a cut changes the text without reporting a key code.
TEST(WindowEntries, TheContextMenuCutsAndPastesAsTheKeysDo) {
    ProbeRun probe;
    probe.start();
    focus(probe, 3);
    QLineEdit* count = entry(probe, 3);
    probe.window().setPropText(3, PROP_Text, QStringLiteral("12345"));
    QGuiApplication::clipboard()->setText(QStringLiteral("6"));
    settle();
    probe.log.keycodes.clear();
    fromContextMenu(count, QStringLiteral("&Paste"));  // a sixth digit: refused whole
    settle();
    EXPECT_EQ(count->text(), QStringLiteral("12345"));
    EXPECT_TRUE(probe.log.keycodes.empty());

    count->selectAll();
    settle();
    probe.log.keycodes.clear();
    fromContextMenu(count, QStringLiteral("Cu&t"));
    settle();
    EXPECT_EQ(count->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12345"));
    EXPECT_TRUE(probe.log.keycodes.empty());  // cutting reports nothing
}

// Enter first accepts entry 1 with all its handlers, then presses default button 8; NAME is padded
// with spaces to its five bytes.
TEST(WindowEntries, EnterAcceptsTheEntryThenPressesTheDefaultButton) {
    ProbeRun probe;
    probe.start();
    focus(probe, 1);
    QTest::keyClicks(entry(probe, 1), "ab");
    QTest::keyClick(entry(probe, 1), Qt::Key_Return);
    settle();
    EXPECT_EQ(callsOf(probe, QStringLiteral("Accepted")),
              QStringList({"Accepted:TAKEACCEPTED:1", "Accepted:TAKEFIELDEVENT:1", "Accepted:component:1",
                           "Accepted:TAKEACCEPTED:8", "Accepted:TAKEFIELDEVENT:8", "Accepted:component:8"}));
    EXPECT_EQ(QByteArray(probe.variables.name.data(), 5), QByteArray("ab   "));

    probe.window().setProp(8, PROP_Disable, 1);  // a disabled default button is none
    EXPECT_EQ(probe.window().defaultButton(), 0);
    probe.window().setProp(8, PROP_Disable, 0);
    EXPECT_EQ(probe.window().defaultButton(), 8);
}

// With OKCONTROL 8 and REQUEST_Insert, button 8 starts the accept-all pass over the entries;
// required entry 7 is empty on tab 6, the sheet's second tab, so the pass selects that tab,
// focuses 7 and never completes.
TEST(WindowAcceptAll, StopsAtAnEmptyRequiredEntryOnAHiddenTabThenCompletes) {
    ProbeRun probe;
    probe.configure = [](RecordingManager& manager) { manager.OKCONTROL = 8; };
    probe.start(kProbeLayout, REQUEST_Insert);
    ASSERT_EQ(probe.window().prop(4, PROP_Selected), 1);
    QTest::mouseClick(probe.widget(8), Qt::LeftButton);
    settle();
    EXPECT_EQ(probe.window().prop(4, PROP_Selected), 2);
    EXPECT_TRUE(probe.widget(7)->isVisible());
    EXPECT_EQ(probe.window().focusedControl(), 7);
    EXPECT_TRUE(callsOf(probe, QStringLiteral("Completed")).isEmpty());
    EXPECT_TRUE(callsOf(probe, QStringLiteral("Accepted")).contains("Accepted:TAKEACCEPTED:3"));

    // After typing, leaving 7 accepts it, then button 8, then the pass accepts 1, 2, 3 and 7 and
    // raises Completed.
    QTest::keyClicks(entry(probe, 7), "x");
    probe.log.calls.clear();
    QTest::mouseClick(probe.widget(8), Qt::LeftButton);
    settle();
    QStringList accepted;
    for (const QString& call : callsOf(probe, QStringLiteral("Accepted")))
        if (call.contains(QLatin1String("TAKEACCEPTED"))) accepted.append(call);
    // Leaving the typed entry accepts it first, then the button, then the pass.
    EXPECT_EQ(accepted, QStringList({"Accepted:TAKEACCEPTED:7", "Accepted:TAKEACCEPTED:8", "Accepted:TAKEACCEPTED:1", "Accepted:TAKEACCEPTED:2",
                                     "Accepted:TAKEACCEPTED:3", "Accepted:TAKEACCEPTED:7"}));
    EXPECT_TRUE(callsOf(probe, QStringLiteral("Completed")).contains("Completed:TAKECOMPLETED:0"));
    EXPECT_EQ(QByteArray(probe.variables.req.data(), 1), QByteArray("x"));
}

TEST(WindowDisplay, RewritesOnlyControlsWhoseVariableChanged) {
    ProbeRun probe;
    probe.start();
    focus(probe, 3);
    QTest::keyClicks(entry(probe, 3), "42");
    const QByteArray carol("carol");
    // "carol" is written straight into NAME behind the window's back; the redisplay shows it in
    // entry 1, while entry 3, whose COUNT is unchanged because "42" was never accepted, keeps its
    // typed text and caret.
    std::copy(carol.begin(), carol.end(), probe.variables.name.begin());
    probe.window().post(EVENT_GainFocus, 0, 0);  // the framework redisplays on it
    settle();
    EXPECT_EQ(entry(probe, 1)->text(), QStringLiteral("carol"));
    EXPECT_EQ(entry(probe, 3)->text(), QStringLiteral("42"));
    EXPECT_EQ(entry(probe, 3)->cursorPosition(), 2);
}

// Ctrl+H is alerted on control 1 only and the right mouse button on the whole window; an alerted
// key raises AlertKey for its field instead of reaching the entry.
TEST(WindowKeys, AlertedKeysRaiseAlertKeyInsteadOfActing) {
    ProbeRun probe;
    probe.start();
    probe.window().ALERT(1, CtrlH);
    probe.window().ALERT(MouseRight);
    focus(probe, 1);
    QTest::keyClick(entry(probe, 1), Qt::Key_H, Qt::ControlModifier);
    settle();
    EXPECT_EQ(callsOf(probe, QStringLiteral("AlertKey")), QStringList({"AlertKey:TAKEFIELDEVENT:1", "AlertKey:component:1"}));
    EXPECT_EQ(probe.log.keycodes.size(), 0u);

    focus(probe, 2);
    QTest::keyClick(entry(probe, 2), Qt::Key_H, Qt::ControlModifier);  // alerted on control 1 only
    QTest::mouseClick(probe.widget(3), Qt::RightButton);                // alerted on the window
    settle();
    // Only the window's alert appears: Ctrl+H on entry 2 raised nothing.
    EXPECT_EQ(callsOf(probe, QStringLiteral("AlertKey")),
              QStringList({"AlertKey:TAKEWINDOWEVENT:0", "AlertKey:component:0"}));
}

// F1 opens the focused control's help keyword: "Topic10" for entry 1, empty for entry 2, which has
// none; PRESSKEY(F1Key) acts like the key. The handler is reset before the check so later tests do
// not append to keywords.
TEST(WindowKeys, TheHelpKeyOpensTheFocusedControlsKeyword) {
    QStringList keywords;
    setHelpHandler([&](const QString& keyword) { keywords.append(keyword); });
    ProbeRun probe;
    probe.start();
    focus(probe, 1);
    QTest::keyClick(entry(probe, 1), Qt::Key_F1);
    focus(probe, 2);
    QTest::keyClick(entry(probe, 2), Qt::Key_F1);
    focus(probe, 1);
    probe.window().PRESSKEY(F1Key);  // as the toolbar's help button does
    settle();
    setHelpHandler({});
    EXPECT_EQ(keywords, QStringList({"Topic10", "", "Topic10"}));
}

TEST(WindowTimer, TicksArriveWithoutPilingUp) {
    ProbeRun probe;
    probe.start();
    probe.window().setProp(0, PROP_Timer, 1);
    EXPECT_EQ(probe.window().prop(0, PROP_Timer), 1);
    // Four ticks show the timer repeats; after it is switched off, 50 ms more bring no further
    // tick.
    ASSERT_TRUE(settleUntil([&] { return callsOf(probe, QStringLiteral("Timer")).size() >= 4; }));
    probe.window().setProp(0, PROP_Timer, 0);
    settle();
    const qsizetype ticks = callsOf(probe, QStringLiteral("Timer")).size();
    QTest::qWait(50);
    settle();
    EXPECT_EQ(callsOf(probe, QStringLiteral("Timer")).size(), ticks);
}

}  // namespace
}  // namespace kv::test
