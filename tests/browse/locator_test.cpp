/*
 * Tests the locators that turn keystrokes into key values, and the STEPREALCLASS mapping between
 * key values and thumb positions. The incremental locator builds a number from successive digits
 * and drops one with backspace. The step locator reads each digit alone. Both give no value for
 * keys they do not take.
 */
#include "platform/browse/locators.h"
#include "platform/window/keycodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::browse {
namespace {

using window::BSKey;
using window::CtrlBit;
using window::ShiftBit;

using Located = std::vector<std::optional<std::int64_t>>;

// Collects TAKEKEY's result for every key in order, so one expectation checks a whole keystroke
// run.
Located typeInto(LocatorClass& locator, const std::vector<int>& keys) {
    Located located;
    for (int key : keys) located.push_back(locator.TAKEKEY(key));
    return located;
}

TEST(IncrementalLocator, DigitsBuildTheNumberAndBackspaceTakesOneBack) {
    INCREMENTALLOCATORCLASS locator;
    EXPECT_EQ(typeInto(locator, {'1', '2', 0x63, BSKey, BSKey, BSKey, '7'}),
              (Located{1, 12, 123, 12, 1, 0, 7}));
    EXPECT_EQ(locator.typed(), "7");
    locator.RESET();
    // After RESET nothing is typed, so backspace gives no value. Above, the third backspace
    // emptied the entry and gave 0.
    EXPECT_EQ(typeInto(locator, {BSKey, '4'}), (Located{std::nullopt, 4}));
}

TEST(IncrementalLocator, OtherKeysAreNotItsOwn) {
    INCREMENTALLOCATORCLASS locator;
    EXPECT_EQ(typeInto(locator, {'A', CtrlBit | '1', ShiftBit | '2', window::SpaceKey, window::DownKey}),
              Located(5, std::nullopt));
    EXPECT_TRUE(locator.typed().isEmpty());
}

TEST(IncrementalLocator, ALongRunOfDigitsStaysAWholeNumber) {
    INCREMENTALLOCATORCLASS locator;
    std::optional<std::int64_t> last;
    for (int i = 0; i < 30; ++i) last = locator.TAKEKEY('9');
    // Thirty nines settle at eighteen nines instead of overflowing.
    EXPECT_EQ(last, 999999999999999999);
}

TEST(StepLocator, EachDigitStandsAlone) {
    STEPLOCATORCLASS locator;
    EXPECT_EQ(typeInto(locator, {'1', '2', BSKey, 'Z'}), (Located{1, 2, std::nullopt, std::nullopt}));
}

TEST(StepReal, ThumbAndKeyValueMapBothWays) {
    const STEPREALCLASS step;
    const store::KeyBounds bounds{100, 300};
    EXPECT_EQ(step.thumbOf(100, bounds), 0.0);
    // (250 - 100) / (300 - 100) = 0.75. Key values outside the bounds clamp to 0 or 1.
    EXPECT_EQ(step.thumbOf(250, bounds), 0.75);
    EXPECT_EQ(step.thumbOf(900, bounds), 1.0);
    EXPECT_EQ(step.keyAt(0.75, bounds), 250);
    EXPECT_EQ(step.keyAt(2.0, bounds), 300);
    EXPECT_EQ(step.thumbOf(7, {7, 7}), 0.0) << "one key value: no span to divide";
}

}  // namespace
}  // namespace kv::browse
