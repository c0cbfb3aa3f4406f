// Layouts: reading them, dialog units, fonts, the resizer and the window's
// place kept in the INI file.
#include "platform/fonts/font_families.h"
#include "platform/window/look.h"
#include "platform/window/placement.h"
#include "platform/window/resizer.h"
#include "tests/support/temp_dir.h"
#include "tests/window/probe_window.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonValue>
#include <QScreen>
#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// Every resource under :/layouts must parse without throwing. Main.json is required so that an
// empty or missing resource directory cannot pass the loop without checking anything.
TEST(Layout, EveryLayoutOfTheProgramReads) {
    const QStringList names = QDir(QStringLiteral(":/layouts")).entryList();
    ASSERT_TRUE(names.contains(QStringLiteral("Main.json")));
    for (const QString& name : names) {
        QFile file(QStringLiteral(":/layouts/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(parseLayout(file.readAll(), name)) << name.toStdString();
    }
}

// Each string in wrong is spliced between head and the closing brackets, so each case puts one bad
// control into an otherwise valid layout: a duplicated number, an unknown kind, no "at", a parent
// number no control has, a colour that is neither a number nor hex with H, and a control numbered
// 0. The last check gives text that is not complete JSON.
TEST(Layout, RefusesWhatItCannotBuild) {
    const char* const head = R"({"window": {"at": [null, null, 10, 10]}, "controls": [)";
    const std::vector<const char*> wrong{
        R"({"number": 1, "kind": "entry", "at": [1, 1, 5, 5]}, {"number": 1, "kind": "entry", "at": [1, 1, 5, 5]})",
        R"({"number": 1, "kind": "gadget", "at": [1, 1, 5, 5]})",
        R"({"number": 1, "kind": "entry"})",
        R"({"number": 2, "kind": "entry", "parent": 7, "at": [1, 1, 5, 5]})",
        R"({"number": 1, "kind": "box", "at": [1, 1, 5, 5], "color": "blue"})",
        R"({"number": 0, "kind": "entry", "at": [1, 1, 5, 5]})",
    };
    for (const char* controls : wrong)
        EXPECT_THROW(parseLayout(QByteArray(head) + controls + "]}", QStringLiteral("test")), LayoutError) << controls;
    EXPECT_THROW(parseLayout("{", QStringLiteral("test")), LayoutError);
}

// parseColor takes a JSON number as it is, or hex digits ending in h or H. Null and an undefined
// value both give COLOR_NONE. A word, digits without the suffix, or the suffix alone throw
// LayoutError.
TEST(Layout, ColoursAreNumbersOrHexadecimalWithATrailingH) {
    const std::vector<std::pair<QJsonValue, std::int32_t>> cases{
        {QJsonValue(QStringLiteral("0BBFAFDh")), 0x0BBFAFD}, {QJsonValue(QStringLiteral("0C08000H")), 0x0C08000},
        {QJsonValue(255), 255}, {QJsonValue(QJsonValue::Null), COLOR_NONE}, {QJsonValue(), COLOR_NONE},
    };
    for (const auto& [value, color] : cases) EXPECT_EQ(parseColor(value, QStringLiteral("test")), color);
    for (const char* wrong : {"blue", "0BBFAFD", "h"})
        EXPECT_THROW(parseColor(QJsonValue(QLatin1String(wrong)), QStringLiteral("test")), LayoutError) << wrong;
}

// familyFor maps Arial and Times New Roman, with or without a script suffix such as CYR, CE or
// Baltic, and MS Sans Serif onto the Liberation families. Courier New comes back unchanged.
TEST(Layout, WindowsFontsBecomeTheLiberationFamilies) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"Arial CYR", "Liberation Sans"},        {"Arial", "Liberation Sans"},
        {"Arial CE", "Liberation Sans"},         {"Times New Roman CYR", "Liberation Serif"},
        {"Times New Roman", "Liberation Serif"}, {"Times New Roman Baltic", "Liberation Serif"},
        {"MS Sans Serif", "Liberation Sans"},     {"Courier New", "Courier New"},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(fonts::familyFor(QLatin1String(from)), QLatin1String(to)) << from;
}

TEST(Layout, DialogUnitsComeFromTheWindowFont) {
    ProbeVariables variables;
    Window window(parseLayout(kProbeLayout, QStringLiteral("probe")), variables.binder());
    // The expected values are measured with Liberation Sans at 8 points, so the test holds only
    // while the window's font resolves to that family and size.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Worked example: if the 52 letters advance 312 pixels, one horizontal unit is 312/52/4 = 1.5
    // pixels. A line height of 12.4 is first rounded up to 13, giving 13/8 = 1.625 pixels
    // vertically.
    EXPECT_DOUBLE_EQ(window.dialogUnitX(), metrics.horizontalAdvance(letters) / 52 / 4);
    EXPECT_DOUBLE_EQ(window.dialogUnitY(), std::ceil(metrics.height()) / 8);  // whole pixels, as Windows counts them
    const DialogUnits units{window.dialogUnitX(), window.dialogUnitY()};
    // Control 2 and the client area must match their layout rectangles converted by DialogUnits,
    // so toPixels, toX and toY agree with how the window places its widgets.
    EXPECT_EQ(window.widget(2)->geometry(), units.toPixels(10, 25, 60, 10));
    EXPECT_EQ(window.clientWidget()->size(), QSize(units.toX(220), units.toY(120)));
}

// A panel holding a list, a button at its bottom right and a prompt at its top left.
const char* const kResizeLayout = R"({
 "window": {"at": [null, null, 200, 100], "resizable": true, "font": {"name": "Arial", "size": 8}},
 "controls": [
  {"number": 1, "kind": "panel", "at": [5, 5, 190, 90]},
  {"number": 2, "kind": "list", "at": [10, 20, 180, 50]},
  {"number": 3, "kind": "button", "at": [140, 75, 45, 14], "text": "OK"},
  {"number": 4, "kind": "prompt", "at": [10, 8, 40, 10], "text": "Name"}
 ]})";

// With strategy 2 and the parent defaults, a client grown by 100 by 60 pixels stretches the panel
// and the list by that much. The bottom-right button moves by it, and the top-left prompt stays
// where it was.
TEST(Resizer, StrategyTwoKeepsButtonsAndStretchesListsAndPanels) {
    Window window(parseLayout(kResizeLayout, QStringLiteral("resize")), {});
    // The geometry is captured before the resizer exists, so every expectation is an offset from
    // the layout as built.
    const QRect panel = window.widget(1)->geometry(), list = window.widget(2)->geometry();
    const QRect button = window.widget(3)->geometry(), prompt = window.widget(4)->geometry();
    WINDOWRESIZECLASS resizer(window);
    resizer.INIT(2, true, false);
    resizer.SETPARENTDEFAULTS();
    window.clientWidget()->resize(window.clientWidget()->size() + QSize(100, 60));
    resizer.RESIZE();
    EXPECT_EQ(window.widget(1)->geometry(), panel.adjusted(0, 0, 100, 60));
    EXPECT_EQ(window.widget(2)->geometry(), list.adjusted(0, 0, 100, 60));
    EXPECT_EQ(window.widget(3)->geometry(), button.translated(100, 60));
    EXPECT_EQ(window.widget(4)->geometry(), prompt);
    // The placement widget's minimum becomes its size before the growth, so the window cannot be
    // shrunk below its designed size.
    EXPECT_EQ(window.placementWidget()->minimumSize(), window.placementWidget()->size() - QSize(100, 60));
}

// Strategy 0 scales positions and sizes by the client's factor. For example, a button at (10, 20)
// sized 30 by 14 ends at (20, 40) sized 60 by 28 when the client doubles.
TEST(Resizer, StrategyZeroScalesEveryControl) {
    Window window(parseLayout(kResizeLayout, QStringLiteral("resize")), {});
    const QRect button = window.widget(3)->geometry();
    WINDOWRESIZECLASS resizer(window);
    resizer.INIT(0, false, false);
    window.clientWidget()->resize(window.clientWidget()->size() * 2);
    resizer.RESIZE();
    EXPECT_EQ(window.widget(3)->geometry(), QRect(button.topLeft() * 2, button.size() * 2));
}

// Each test opens Kvendar.INI in SetUp and KILLs it in TearDown. dir is declared before ini, so it
// is built first and destroyed last.
class Placement : public ::testing::Test {
protected:
    void SetUp() override { ini.INIT(QStringLiteral("Kvendar.INI")); }
    void TearDown() override { ini.KILL(); }
    TempDirScope dir;
    ini::INICLASS ini;
};

// UPDATE writes the placement widget's geometry under Probe, with Width as text and Maximize as
// "No" for a window that is not maximized. FETCH then restores both position and size, undoing the
// move and resize made in between.
TEST_F(Placement, RoundTripThroughTheIniFile) {
    ProbeRun probe;
    probe.start();
    QWidget* top = probe.window().placementWidget();
    top->move(50, 60);
    top->resize(400, 300);
    UPDATE(ini, QStringLiteral("Probe"), probe.window());
    EXPECT_EQ(ini.fetch(QStringLiteral("Probe"), QStringLiteral("Width")), QStringLiteral("400"));
    EXPECT_EQ(ini.fetch(QStringLiteral("Probe"), QStringLiteral("Maximize")), QStringLiteral("No"));
    top->move(5, 5);
    top->resize(350, 250);
    FETCH(ini, QStringLiteral("Probe"), probe.window());
    EXPECT_EQ(top->pos(), QPoint(50, 60));
    EXPECT_EQ(top->size(), QSize(400, 300));
}

// A position far outside the primary screen's available area is pulled back, so the top-left lands
// inside it and the right edge does not pass the screen's right.
TEST_F(Placement, APositionOffTheScreenIsBroughtBack) {
    ProbeRun probe;
    probe.start();
    ini::WindowPlacement far;
    far.x = 100000;
    far.y = -5000;
    applyPlacement(probe.window(), far);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(probe.window().placementWidget()->geometry().topLeft()));
    EXPECT_LE(probe.window().placementWidget()->geometry().right(), screen.right());
}

// For a non-resizable window, UPDATE stores the position but no Width, and applyPlacement ignores
// width and height even when they are set. The replace only takes effect while the probe layout
// contains exactly "resizable": true.
TEST_F(Placement, AWindowThatCannotBeResizedKeepsNoSize) {
    QByteArray fixed(kProbeLayout);
    fixed.replace("\"resizable\": true", "\"resizable\": false");
    ProbeRun probe;
    probe.start(fixed.constData());
    UPDATE(ini, QStringLiteral("Fixed"), probe.window());
    EXPECT_TRUE(ini.fetch(QStringLiteral("Fixed"), QStringLiteral("XPos")).has_value());
    EXPECT_FALSE(ini.fetch(QStringLiteral("Fixed"), QStringLiteral("Width")).has_value());
    const QSize designed = probe.window().placementWidget()->size();
    // placementOf supplies the window's current placement, so only the size differs in what is
    // applied.
    ini::WindowPlacement bigger = placementOf(probe.window());
    bigger.width = 900;
    bigger.height = 900;
    applyPlacement(probe.window(), bigger);
    EXPECT_EQ(probe.window().placementWidget()->size(), designed);
}

}  // namespace
}  // namespace kv::test
