/*
 * Decodes key codes into digits, turns typed digits into key values to locate, and maps
 * whole-number keys to and from a 0..1 thumb position. The incremental locator keeps its typed
 * digits across calls until RESET. The step locator keeps nothing.
 */
#include "platform/browse/locators.h"

#include "platform/window/keycodes.h"

#include <algorithm>
#include <cmath>

namespace kv::browse {
namespace {

// Digits an int64 always holds.
constexpr int kMaxTypedDigits = 18;
constexpr int kKeypadZero = 0x60;

}  // namespace

std::optional<int> digitOf(int keycode) {
    // Any of the Ctrl, Alt or Shift bits makes the key no digit. Otherwise both the digit row and
    // the keypad range map to 0 to 9.
    if (keycode & (window::CtrlBit | window::AltBit | window::ShiftBit)) return std::nullopt;
    if (keycode >= '0' && keycode <= '9') return keycode - '0';
    if (keycode >= kKeypadZero && keycode <= kKeypadZero + 9) return keycode - kKeypadZero;
    return std::nullopt;
}

std::optional<std::int64_t> INCREMENTALLOCATORCLASS::TAKEKEY(int keycode) {
    // Backspace with nothing typed is not taken, so it is left to the list. Otherwise the
    // shortened digits are located again.
    if (keycode == window::BSKey) {
        if (typed_.isEmpty()) return std::nullopt;
        typed_.chop(1);
    } else if (const std::optional<int> digit = digitOf(keycode)) {
        // Digits beyond 18 are dropped, but the current number is still returned. For example,
        // typing 1, 2 and 3 yields 1, 12 and 123.
        if (typed_.size() < kMaxTypedDigits) typed_.append(QChar('0' + *digit));
    } else {
        return std::nullopt;
    }
    return typed_.toLongLong();
}

// Each digit stands alone: typing 4 locates key 4 whatever was typed before it.
std::optional<std::int64_t> STEPLOCATORCLASS::TAKEKEY(int keycode) {
    if (const std::optional<int> digit = digitOf(keycode)) return *digit;
    return std::nullopt;
}

double STEPREALCLASS::thumbOf(std::int64_t key, const store::KeyBounds& bounds) const {
    // An empty or single-key range puts the thumb at the top.
    if (bounds.high <= bounds.low) return 0;
    const double span = double(bounds.high) - double(bounds.low);
    // The fraction is computed in double so the span cannot overflow int64. For example, key 150
    // between 100 and 300 gives 0.25, and keys outside the bounds are clamped to the ends.
    return std::clamp((double(key) - double(bounds.low)) / span, 0.0, 1.0);
}

std::int64_t STEPREALCLASS::keyAt(double thumb, const store::KeyBounds& bounds) const {
    const double span = double(bounds.high) - double(bounds.low);
    // This is the inverse: thumb 0.25 with bounds 100 to 300 gives 100 + 50 = 150. The thumb is
    // clamped first, so positions outside 0..1 land on the bounds.
    return bounds.low + std::int64_t(std::llround(std::clamp(thumb, 0.0, 1.0) * span));
}

}  // namespace kv::browse
