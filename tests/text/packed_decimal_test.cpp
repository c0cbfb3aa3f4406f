/*
 * Checks packed decimal fields: each byte holds two digits, the first half-byte being the sign, 0
 * or f, so a field of w bytes keeps 2w-1 digits and cuts away higher ones. The cases pin the exact
 * bytes and what reads back; the field type starts at zero and shares its storage with its
 * ValueRef.
 */
#include "platform/text/packed_decimal.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv::text {
namespace {

TEST(PackedDecimal, ExactBytesAndReadBack) {
    struct Case {
        int width;
        qint64 value;
        const char* hex;  // the stored bytes
        qint64 readBack;  // what the field then holds
    };
    // For the lowest qint64 in nine bytes only 17 digit places exist, so the last 17 digits of
    // 9223372036854775808 are stored with the minus sign kept.
    const Case cases[] = {
        {4, 1234, "00001234", 1234},
        {2, -5, "f005", -5},
        {2, 0, "0000", 0},
        {2, 999, "0999", 999},
        {2, 2011, "0011", 11},             // keeps the last three digits
        {2, 1999, "0999", 999},
        {2, -1000, "0000", 0},             // no digit left: plain 0, not minus 0
        {3, 12345, "012345", 12345},
        {4, 12345678, "02345678", 2345678},
        {4, -7654321, "f7654321", -7654321},
        {5, 123456789, "0123456789", 123456789},
        {5, -1, "f000000001", -1},
        {1, 7, "07", 7},
        {1, -7, "f7", -7},
        {9, std::numeric_limits<qint64>::min(), "f23372036854775808", -23372036854775808},
    };
    for (const Case& c : cases) {
        // Filled with 0x55 so a byte packDecimal skipped would show in the hex.
        QByteArray bytes(c.width, '\x55');
        packDecimal(bytes.data(), c.width, c.value);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.hex)) << c.width << " bytes, " << c.value;
        EXPECT_EQ(unpackDecimal(bytes.constData(), c.width), c.readBack);
    }
}

TEST(PackedDecimal, LimitsByWidth) {
    // 2w-1 nines: two bytes leave three digit places, hence 999.
    EXPECT_EQ(packedLimit(2), 999);
    EXPECT_EQ(packedLimit(3), 99999);
    EXPECT_EQ(packedLimit(4), 9999999);
    EXPECT_EQ(packedLimit(5), 999999999);
}

TEST(PackedDecimal, GlobalStartsAtZeroAndSharesStorageWithItsView) {
    PackedDecimal<5> nform;
    EXPECT_EQ(nform.value(), 0);
    nform.set(1234567);
    EXPECT_EQ(nform.value(), 1234567);

    ValueRef ref = nform.ref();
    EXPECT_EQ(ref.kind, ValueKind::Decimal);
    EXPECT_EQ(ref.width, 5);
    // Five bytes print as ten hex digits: the sign half-byte 0, then nine digits with leading
    // zeros.
    EXPECT_EQ(ref.raw().toByteArray().toHex(), QByteArray("0001234567"));
    ref.setNumber(-42);
    EXPECT_EQ(nform.value(), -42);
}

}  // namespace
}  // namespace kv::text
