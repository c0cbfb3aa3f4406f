// The register's window when the user resizes it, and its place kept in
// the INI file.
#include "globals/program_globals.h"
#include "tests/register/register_session.h"
#include "tests/window/window_test_support.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;

// The panel whose growth the test measures. The bottom row of buttons must stay inside it.
constexpr int PANEL1 = 1;

// The control's rectangle in its parent's coordinates, read from the register's window.
QRect placeOf(RegisterRun& run, int control) { return run.window().widget(control)->geometry(); }

TEST(RegisterWindow, GrowingKeepsEachRowOfButtonsBetweenItsListAndTheNext) {
    Program program;
    program.add(Certificate{10, 0, "", ""});
    // Held in an optional so the register can be closed and a fresh one built in the same
    // variable.
    std::optional<RegisterRun> run(std::in_place);
    QWidget* top = run->window().placementWidget();
    const QSize designed = top->size();
    // The designed size is also the minimum, so the window can only grow from it.
    EXPECT_EQ(top->minimumSize(), designed);

    const std::map<int, QRect> before{{PANEL1, placeOf(*run, PANEL1)},
                                      {reg::BROWSE_1, placeOf(*run, reg::BROWSE_1)},
                                      {reg::LIST, placeOf(*run, reg::LIST)}};
    // Grows the window by 160 by 240. The asserts below only require that most of this reached the
    // panel before the layout is checked.
    top->resize(designed + QSize(160, 240));
    settle();
    const QSize grown = placeOf(*run, PANEL1).size() - before.at(PANEL1).size();
    ASSERT_GT(grown.width(), 100);
    ASSERT_GT(grown.height(), 200);

    const QRect certificates = placeOf(*run, reg::BROWSE_1), animals = placeOf(*run, reg::LIST);
    EXPECT_EQ(certificates.topLeft(), before.at(reg::BROWSE_1).topLeft());
    // The certificate list keeps its top-left and takes the whole growth in both directions. The
    // animal list only widens, keeping its height and left edge.
    EXPECT_EQ(certificates.size(), before.at(reg::BROWSE_1).size() + grown) << "the certificates take the growth";
    EXPECT_EQ(animals.width(), before.at(reg::LIST).width() + grown.width());
    EXPECT_EQ(animals.height(), before.at(reg::LIST).height());
    EXPECT_EQ(animals.left(), before.at(reg::LIST).left());
    // The buttons of the middle row must lie strictly between the certificate list's bottom and
    // the animal list's top.
    for (int button : {reg::INSERT_3, reg::CHANGE_3, reg::DELETE_3}) {
        EXPECT_GT(placeOf(*run, button).top(), certificates.bottom()) << button;
        EXPECT_LT(placeOf(*run, button).bottom(), animals.top()) << button;
    }
    // The bottom row must lie below the animal list and inside the panel.
    for (int button : {reg::PRINT, reg::PRINT_2, reg::INSERT, reg::CHANGE, reg::DELETE}) {
        EXPECT_GT(placeOf(*run, button).top(), animals.bottom()) << button;
        EXPECT_TRUE(placeOf(*run, PANEL1).contains(placeOf(*run, button))) << button;
    }

    // Closed and opened again, the register keeps its size.
    const QSize kept = top->size();
    // Closing writes the window's place to its INI section. The register opened next reads that
    // place back, while the animal list keeps its designed height.
    run->close();
    EXPECT_TRUE(INIMGR().sectors().contains("BrowseForma_1"));
    run.emplace();
    EXPECT_EQ(run->window().placementWidget()->size(), kept);
    EXPECT_EQ(placeOf(*run, reg::LIST).height(), before.at(reg::LIST).height());
}

}  // namespace
}  // namespace kv::test
