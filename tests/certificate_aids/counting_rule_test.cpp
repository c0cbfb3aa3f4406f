// The counting rule of the character counters and the set of counted
// entries the certificate window gives.
#include "register/certificate_counters.h"
#include "platform/window/keycodes.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace kv {
namespace {

using namespace kv::window;

// Only Delete and Backspace free a place, plain left click and the left and right arrows leave the
// count alone, and every other code takes a place, including those same keys with Shift or Ctrl,
// and code 0.
TEST(CountingRule, AReportedChangeMovesTheFreeCountByItsWholeKeyCode) {
    struct Case {
        int keycode;
        int step;
    };
    const Case cases[] = {
        {DeleteKey, +1},           {BSKey, +1},
        {MouseLeft, 0},            {LeftKey, 0},            {RightKey, 0},
        {'A', -1},                 {CtrlBit | VKey, -1},    {HomeKey, -1},          {EndKey, -1},
        {MouseLeft2, -1},          {ShiftBit | DeleteKey, -1}, {CtrlBit | BSKey, -1},
        {ShiftBit | LeftKey, -1},  {CtrlBit | RightKey, -1}, {ShiftBit | MouseLeft, -1},
        {0, -1},
    };
    // The failing keycode is printed in hex so that its modifier bits can be read.
    for (const Case& c : cases) EXPECT_EQ(freeCountStep(c.keycode), c.step) << std::hex << c.keycode;
}

TEST(CountingRule, TheFreeCountOnArrivalCountsAllButTrailingSpaces) {
    // The free count is the width minus the text's length without trailing spaces, and leading
    // spaces still count.
    EXPECT_EQ(freeCountOf("", 72), 72);
    EXPECT_EQ(freeCountOf("      ", 72), 72);
    // "  abc" has a trimmed length of 5, so 30 - 5 = 25; a text that fills its width exactly gives
    // 0.
    EXPECT_EQ(freeCountOf("  abc                         ", 30), 25);
    EXPECT_EQ(freeCountOf("a b", 5), 2);
    EXPECT_EQ(freeCountOf("ABCDEFGHIJKLMNOPQ", 17), 0);
}

TEST(CountingRule, TheCertificateWindowCountsItsSixtyFiveTextEntriesAtTheirFieldsWidths) {
    // The map is keyed by field width, and each set holds control numbers; the sets hold 65
    // controls in all.
    const std::map<int, std::set<int>> expected{
        {16, {51, 55, 59, 63, 67, 72}},
        {17, {96}},
        {18, {52, 56, 60, 64, 68, 71}},
        {21, {50, 54, 58, 62, 66, 70}},
        {22, {53, 57, 61, 65, 69, 73}},
        {25, {83, 31}},
        {26, {87}},
        {27, {88}},
        {29, {158}},
        {30, {13}},
        {35, {34}},
        {39, {194, 196}},
        {40, {112, 116, 120, 124, 128, 132, 137, 141, 145}},
        {53, {80}},
        {54, {153}},
        {62, {42}},
        {63, {171}},
        {65, {166}},
        {71, {163}},
        {72, {92, 91, 78, 74, 28, 29, 37, 156, 169, 174, 176, 178, 180, 182, 184, 185}},
    };
    std::map<int, std::set<int>> counted;
    int front = 0;
    // The controls are taken from the certificate window's layout exactly as the window counts
    // them.
    for (const CountedEntry& entry : countedEntries(loadLayout(QStringLiteral("UpdateForma_1")))) {
        counted[entry.width].insert(entry.control);
        // Controls numbered below 107 are tallied apart, and 40 of the 65 are expected there.
        if (entry.control < 107) ++front;
    }
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(front, 40);
}

}  // namespace
}  // namespace kv
