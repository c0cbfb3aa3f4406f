// Windows' positions and sizes as the INI file keeps them.
#include "tests/ini/ini_fixture.h"

namespace kv::ini {
namespace {

// One rule case: the placement to save, whether the window can be resized, and the exact lines its
// section must hold afterwards.
struct PlacementCase {
    const char* name;
    WindowPlacement placement;
    bool resizable;
    const char* section;  // the section's lines as written
};

// The case by its name in the test's name, not by its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

// A restored, resizable window writes its position, size and both flags. A fixed-size window drops
// the size, even with a negative X. A maximized or minimized window writes only the flags, and an
// unknown position leaves out XPos and YPos.
const PlacementCase kPlacementCases[] = {
    {"RestoredResizable", {10, 20, 300, 200, false, false}, true,
     "XPos=10\nYPos=20\nWidth=300\nHeight=200\nMaximize=No\nMinimize=No\n"},
    {"RestoredFixedSize", {-5, 0, 300, 200, false, false}, false, "XPos=-5\nYPos=0\nMaximize=No\nMinimize=No\n"},
    {"Maximized", {10, 20, 300, 200, true, false}, true, "Maximize=Yes\nMinimize=No\n"},
    {"Minimized", {10, 20, 300, 200, false, true}, true, "Maximize=No\nMinimize=Yes\n"},
    {"WithoutPosition", {std::nullopt, std::nullopt, 300, 200, false, false}, true,
     "Width=300\nHeight=200\nMaximize=No\nMinimize=No\n"},
};

class Placement : public IniFixture, public ::testing::WithParamInterface<PlacementCase> {};

// The old [Zast] section held every key. UPDATE replaces its lines wholly, so keys the rules leave
// out are gone rather than stale. "ZAST" matches the header, which keeps its own spelling, and
// [Main] is untouched.
TEST_P(Placement, IsWrittenByTheRulesOverWhatTheSectionHeldBefore) {
    const PlacementCase& c = GetParam();
    write("[Zast]\nXPos=1\nYPos=2\nWidth=3\nHeight=4\nMaximize=No\nMinimize=No\n[Main]\nXPos=7\n");
    ASSERT_TRUE(ini.UPDATE("ZAST", c.placement, c.resizable));
    EXPECT_EQ(contents(), QByteArray("[Zast]\n") + c.section + "[Main]\nXPos=7\n");

    const WindowPlacement read = ini.FETCH("Zast");
    // FETCH returns only what was written. In the Maximized case, no XPos was written, so x reads
    // empty even though 10 was passed in.
    const bool restored = !c.placement.maximized && !c.placement.minimized;
    EXPECT_EQ(read.x, restored ? c.placement.x : std::nullopt);
    EXPECT_EQ(read.y, restored ? c.placement.y : std::nullopt);
    EXPECT_EQ(read.width, restored && c.resizable ? c.placement.width : std::nullopt);
    EXPECT_EQ(read.height, restored && c.resizable ? c.placement.height : std::nullopt);
    EXPECT_EQ(read.maximized, c.placement.maximized);
    EXPECT_EQ(read.minimized, c.placement.minimized);
}

INSTANTIATE_TEST_SUITE_P(Rules, Placement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A section not yet in the file goes at the end, after a blank line.
TEST_F(IniFixture, ANewWindowSectionIsAddedAtTheEnd) {
    write("[Main]\nXPos=7\n");
    ASSERT_TRUE(ini.UPDATE("BrowseForma_1", {1, 2, 3, 4, false, false}, true));
    EXPECT_EQ(contents(), QByteArray("[Main]\nXPos=7\n\n[BrowseForma_1]\n"
                                     "XPos=1\nYPos=2\nWidth=3\nHeight=4\nMaximize=No\nMinimize=No\n"));
}

// " -15 " parses once trimmed, while "abc", an empty value and "2.5" are no integers and read
// empty. "yes" counts as Yes whatever the case, and "maybe" as No.
TEST_F(IniFixture, FetchTakesWhatItCanReadAndLeavesTheRestEmpty) {
    write("[Main]\nXPos= -15 \nYPos=abc\nWidth=\nHeight=2.5\nMaximize=yes\nMinimize=maybe\n");
    const WindowPlacement read = ini.FETCH("main");
    EXPECT_EQ(read.x, -15);
    EXPECT_EQ(read.y, std::nullopt);
    EXPECT_EQ(read.width, std::nullopt);
    EXPECT_EQ(read.height, std::nullopt);
    EXPECT_TRUE(read.maximized);
    EXPECT_FALSE(read.minimized);

    // A section that was never written yields no values and both flags false.
    const WindowPlacement none = ini.FETCH("NeverSaved");
    EXPECT_FALSE(none.x || none.y || none.width || none.height || none.maximized || none.minimized);
}

}  // namespace
}  // namespace kv::ini
