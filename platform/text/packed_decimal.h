#pragma once
// Packed decimal of n bytes without decimal places: the high nibble of the
// first byte is the sign (0 positive, F negative), the other 2n-1 nibbles
// are decimal digits, most significant first, right-aligned. Widths are in
// bytes, from 1 to kMaxPackedBytes.
#include "platform/text/value_ref.h"

#include <QtGlobal>
#include <array>

namespace kv::text {

// 17 digits still fit a qint64.
inline constexpr int kMaxPackedBytes = 9;

// How many digits a field of this width holds: 2 * width - 1.
constexpr int packedDigits(int width) { return 2 * width - 1; }

// The largest magnitude a field of this width holds (999 for 2 bytes).
qint64 packedLimit(int width);

// Writes value into the width bytes at target. A value with more digits
// keeps its last 2*width-1 of them, with its sign; a value that keeps no
// digit but zeros is stored as plain 0.
void packDecimal(char* target, int width, qint64 value);

// Reads the width bytes at source. Any sign nibble other than F reads as
// positive; a digit nibble above 9 is taken at its face value, so bytes that
// packDecimal never writes give a wrong but harmless number.
qint64 unpackDecimal(const char* source, int width);

// A program-wide whole-number variable of N bytes, 0 at start.
template <int N>
class PackedDecimal {
    static_assert(N >= 1 && N <= kMaxPackedBytes);

public:
    qint64 value() const { return unpackDecimal(bytes_.data(), N); }
    void set(qint64 value) { packDecimal(bytes_.data(), N, value); }

    // A view a control or report can be bound to; valid while this lives.
    ValueRef ref() { return {ValueKind::Decimal, N, bytes_.data()}; }

private:
    std::array<char, N> bytes_{};
};

}  // namespace kv::text
