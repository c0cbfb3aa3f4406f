#include "platform/text/packed_decimal.h"

namespace kv::text {

qint64 packedLimit(int width) {
    qint64 limit = 1;
    for (int i = 0; i < packedDigits(width); ++i) limit *= 10;
    return limit - 1;
}

void packDecimal(char* target, int width, qint64 value) {
    // The magnitude as unsigned, so that the smallest qint64 negates safely.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    magnitude %= quint64(packedLimit(width)) + 1;
    const bool negative = value < 0 && magnitude != 0;

    // Digits fill the nibbles from the last one leftwards; the first byte's
    // high nibble is the sign.
    for (int byte = width - 1; byte >= 0; --byte) {
        unsigned low = magnitude % 10;
        magnitude /= 10;
        unsigned high;
        if (byte == 0) {
            high = negative ? 0xF : 0x0;
        } else {
            high = magnitude % 10;
            magnitude /= 10;
        }
        target[byte] = static_cast<char>(high << 4 | low);
    }
}

qint64 unpackDecimal(const char* source, int width) {
    qint64 value = 0;
    for (int byte = 0; byte < width; ++byte) {
        auto b = static_cast<unsigned char>(source[byte]);
        if (byte > 0) value = value * 10 + (b >> 4);
        value = value * 10 + (b & 0x0F);
    }
    const bool negative = (static_cast<unsigned char>(source[0]) >> 4) == 0xF;
    return negative ? -value : value;
}

}  // namespace kv::text
