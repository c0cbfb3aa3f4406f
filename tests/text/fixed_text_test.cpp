/*
 * Checks fixed-width text fields: assignment that cuts or pads with spaces, comparison that
 * ignores trailing spaces but not case or leading spaces, blank tests and trimming, and conversion
 * from Unicode that refuses a character outside the code page without touching the field.
 * FixedText holds its bytes itself and hands out a ValueRef over the same storage, so a write
 * through either is seen by the other.
 */
#include "platform/text/fixed_text.h"

#include <gtest/gtest.h>

namespace kv::text {
namespace {

TEST(FixedText, AssignCutsOrPads) {
    struct Case {
        const char* source;
        int width;
        const char* stored;
    };
    const Case cases[] = {
        {"abc", 5, "abc  "}, {"abcdef", 4, "abcd"}, {"", 3, "   "}, {"  x", 4, "  x "},
    };
    for (const Case& c : cases) {
        // Filled with '#' first so that any byte assignFixed leaves unwritten would show in the
        // result.
        QByteArray target(c.width, '#');
        assignFixed(target.data(), c.width, c.source);
        EXPECT_EQ(target, QByteArray(c.stored)) << c.source;
    }
    QByteArray target(3, '#');
    // A default view carries no data at all; the field must still come out all spaces.
    assignFixed(target.data(), 3, QByteArrayView());
    EXPECT_EQ(target, QByteArray("   ")) << "a view without data";
}

TEST(FixedText, CompareIgnoresTrailingSpacesAndKeepsCase) {
    struct Case {
        QByteArray a;
        QByteArray b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "abc   ", 0},
        {"", "   ", 0},
        {"abc", "abd", -1},
        {"Abc", "abc", -1},     // case counts
        {"ab", "ab!", -1},      // the shorter reads as a space, 0x20 < 0x21
        {"ab", "ab\x1f", 1},    // ... and a space is above control bytes
        {"\xFF", "z", 1},       // bytes compare unsigned: 'я' after Latin
        {" a", "a", -1},        // leading spaces count
    };
    for (const Case& c : cases) {
        int result = compareFixed(c.a, c.b);
        // compareFixed may answer any magnitude, so only its sign is compared.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.constData() << " vs " << c.b.constData();
        // Swapping the operands must flip the sign and keep 0 at 0.
        int reverse = compareFixed(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(FixedText, BlankAndTrim) {
    EXPECT_TRUE(isBlank("    "));
    EXPECT_TRUE(isBlank(""));
    EXPECT_FALSE(isBlank("   x"));
    EXPECT_EQ(trimmedRight(" a b  "), QByteArrayView(" a b"));
    // Trailing spaces are dropped and the remaining bytes read as the Cyrillic code page.
    EXPECT_EQ(fixedToString(QByteArray("\xEC\xE0\xF0\xF2\xE0   ")), QString::fromUtf16(u"марта"));
}

TEST(FixedText, SetTextRefusesForeignCharactersAndChangesNothing) {
    QByteArray target("old  ");
    // The last character is outside the code page, so none of the new text is written, not even
    // its first three letters.
    EXPECT_FALSE(setFixedText(target.data(), 5, u"newł"));
    EXPECT_EQ(target, QByteArray("old  "));
    // Seven letters into five bytes: the text is cut, not refused.
    EXPECT_TRUE(setFixedText(target.data(), 5, u"Образец"));
    EXPECT_EQ(target, QByteArray("\xCE\xE1\xF0\xE0\xE7"));
}

TEST(FixedText, GlobalStartsBlankAndSharesStorageWithItsView) {
    FixedText<8> mes;
    EXPECT_TRUE(mes.isBlank());
    EXPECT_EQ(mes.bytes(), QByteArrayView("        "));

    EXPECT_TRUE(mes.setText(u"сентября"));
    EXPECT_EQ(mes.text(), QString::fromUtf16(u"сентября"));
    EXPECT_FALSE(mes.setText(u"ł"));
    EXPECT_EQ(mes.text(), QString::fromUtf16(u"сентября"));

    ValueRef ref = mes.ref();
    EXPECT_EQ(ref.kind, ValueKind::Text);
    EXPECT_EQ(ref.width, 8);
    EXPECT_TRUE(ref.setText(u"мая"));
    EXPECT_EQ(mes.text(), QString::fromUtf16(u"мая"));
    EXPECT_EQ(mes.compare("\xEC\xE0\xFF"), 0);

    FixedText<3> shorter;
    // The eight-byte source is cut to its first three bytes, which hold the whole word.
    shorter.assign(mes.bytes());
    EXPECT_EQ(shorter.text(), QString::fromUtf16(u"мая"));
    mes.assign(QByteArrayView("ab"));
    EXPECT_EQ(mes.bytes(), QByteArrayView("ab      "));
}

}  // namespace
}  // namespace kv::text
