// Switching the tabs of a sheet: the focus leaves the hidden tab once, for
// the control that really gets it, without walking through the others.
#include "platform/text/packed_decimal.h"
#include "platform/window/properties.h"
#include "tests/window/probe_window.h"

#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// A sheet 1 with tabs 2 "One" (immediate entries 4 NAME and 5 COUNT, the
// entry 6 DATE) and 3 "Two" (the immediate entry 7 REQ and button 8); the
// default button 9 sits below the sheet.
const char* const kTabsLayout = R"({
 "procedure": "Tabs",
 "window": {"caption": "Tabs", "at": [null, null, 220, 130], "font": {"name": "Arial", "size": 8}},
 "controls": [
  {"number": 1, "kind": "sheet", "at": [5, 5, 210, 95]},
  {"number": 2, "kind": "tab", "parent": 1, "text": "One"},
  {"number": 3, "kind": "tab", "parent": 1, "text": "Two"},
  {"number": 4, "kind": "entry", "parent": 2, "at": [15, 25, 60, 10], "use": "NAME", "picture": "s5", "imm": true},
  {"number": 5, "kind": "entry", "parent": 2, "at": [15, 40, 60, 10], "use": "COUNT", "picture": "n_5b", "imm": true},
  {"number": 6, "kind": "entry", "parent": 2, "at": [15, 55, 60, 10], "use": "DATE", "picture": "d6.b"},
  {"number": 7, "kind": "entry", "parent": 3, "at": [15, 25, 60, 10], "use": "REQ", "picture": "s10", "imm": true},
  {"number": 8, "kind": "button", "parent": 3, "at": [15, 45, 40, 14], "text": "Go"},
  {"number": 9, "kind": "button", "at": [5, 108, 40, 14], "text": "OK", "default": true}
 ]})";

QLineEdit* entry(ProbeRun& probe, int control) { return static_cast<QLineEdit*>(probe.widget(control)); }

QTabBar* tabBar(ProbeRun& probe) { return probe.widget(1)->findChild<QTabBar*>(); }

// The events that reached a handler of their own kind, "Kind:field" in order.
QStringList handled(const ProbeRun& probe) {
    QStringList events;
    for (const QString& call : probe.log.calls) {
        const QStringList parts = call.split(QLatin1Char(':'));
        if (parts.value(1) == QLatin1String("TAKE") + parts.value(0).toUpper())
            events.append(parts.value(0) + QLatin1Char(':') + parts.value(2));
    }
    return events;
}

class TabSwitch : public ::testing::Test {
protected:
    // The entries of tab "One" hold text, which the focus arriving by Tab selects.
    void SetUp() override {
        const QByteArray name("carol");
        std::copy(name.begin(), name.end(), probe.variables.name.begin());
        text::packDecimal(probe.variables.count.data(), 3, 42);
        probe.start(kTabsLayout);
        probe.widget(9)->setFocus(Qt::OtherFocusReason);
        probe.widget(4)->setFocus(Qt::TabFocusReason);  // as the Tab key brings it: its text selected
        settle();
    }
    void clearLog() {
        probe.log.calls.clear();
        probe.log.keycodes.clear();
    }
    void clickTab(int index) {
        QTest::mouseClick(tabBar(probe), Qt::LeftButton, {}, tabBar(probe)->tabRect(index).center());
        settle();
    }
    ProbeRun probe;
};

TEST_F(TabSwitch, TheFocusMovesOnceToTheFirstControlOfTheNewTab) {
    clearLog();
    clickTab(1);
    EXPECT_EQ(handled(probe), QStringList({"Selected:7", "NewSelection:1"}));
    EXPECT_EQ(probe.window().focusedControl(), 7);
    EXPECT_TRUE(probe.widget(7)->hasFocus());
    EXPECT_FALSE(probe.widget(4)->isVisible());

    clearLog();
    clickTab(0);
    EXPECT_EQ(handled(probe), QStringList({"Selected:4", "NewSelection:1"}));
    EXPECT_EQ(entry(probe, 4)->text(), QStringLiteral("carol"));
}

TEST_F(TabSwitch, AnEntryTheUserChangedIsAcceptedOnceAsItIsLeft) {
    QTest::keyClicks(entry(probe, 4), "ab");
    QTest::keyClick(entry(probe, 4), Qt::Key_Home, Qt::ShiftModifier);  // leaves a selection behind
    settle();
    clearLog();
    clickTab(1);
    EXPECT_EQ(handled(probe), QStringList({"Accepted:4", "Selected:7", "NewSelection:1"}));
    EXPECT_EQ(QByteArray(probe.variables.name.data(), 5), QByteArray("ab   "));
}

TEST_F(TabSwitch, SelectingAControlOnAHiddenTabSelectsOnlyIt) {
    clearLog();
    probe.window().SELECT(8);
    settle();
    EXPECT_EQ(handled(probe), QStringList({"Selected:8", "NewSelection:1"}));
    EXPECT_EQ(probe.window().prop(1, PROP_Selected), 2);
    EXPECT_TRUE(probe.widget(8)->hasFocus());
}

TEST_F(TabSwitch, TheFocusLeavesAControlTheProgramHides) {
    clearLog();
    probe.window().setProp(4, PROP_Hide, 1);
    settle();
    EXPECT_EQ(handled(probe), QStringList({"Selected:5"}));
    EXPECT_TRUE(probe.widget(5)->hasFocus());
}

}  // namespace
}  // namespace kv::test
