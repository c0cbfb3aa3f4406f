/*
 * Checks the single-byte Cyrillic code page both ways: every assigned byte decodes to one
 * character and encodes back, the one unassigned byte decodes to the replacement character and
 * cannot be written, and any character outside the page makes the whole text unencodable.
 */
#include "platform/text/cp1251.h"

#include <gtest/gtest.h>

namespace kv::text {
namespace {

TEST(Cp1251, EveryAssignedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        // 0x98 is the byte left without a character, tested on its own below.
        if (b == 0x98) continue;
        const QByteArray byte(1, char(b));
        const QString decoded = fromCp1251(byte);
        ASSERT_EQ(decoded.size(), 1) << "byte " << b;
        EXPECT_NE(decoded[0].unicode(), 0xFFFD) << "byte " << b;
        EXPECT_TRUE(isCp1251(decoded[0])) << "byte " << b;
        // toCp1251 answers an optional; comparing it with the byte puts both its presence and its
        // content under test.
        EXPECT_EQ(toCp1251(decoded), byte) << "byte " << b;
    }
}

TEST(Cp1251, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {0x41, u'A'}, {0x20, u' '},  {0x88, u'€'}, {0xB9, u'№'}, {0xA8, u'Ё'},
        {0xB8, u'ё'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA0, 0x00A0}, {0x96, u'–'},
        {0xAB, u'«'}, {0xBB, u'»'}, {0xA5, u'Ґ'}, {0xB2, u'І'}, {0x99, u'™'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromCp1251(QByteArray(1, char(c.byte))), QString(QChar(c.character)))
            << "byte " << int(c.byte);
        EXPECT_EQ(toCp1251(QString(QChar(c.character))), QByteArray(1, char(c.byte)));
    }
}

TEST(Cp1251, UnassignedByteDecodesVisiblyAndCannotBeWritten) {
    const QString decoded = fromCp1251(QByteArray("a\x98z"));
    EXPECT_EQ(decoded, QString::fromUtf16(u"a\uFFFDz"));
    EXPECT_FALSE(toCp1251(decoded).has_value());
    EXPECT_FALSE(isCp1251(char32_t(0xFFFD)));
}

TEST(Cp1251, RefusesWholeTextWithAnyForeignCharacter) {
    // The last text holds only encodable letters but for a combining accent, which alone is enough
    // to refuse it.
    const char16_t* texts[] = {u"ł", u"Łódź", u"☺", u"中文", u"abc😀", u"Выдано\u0301"};
    for (const char16_t* t : texts) EXPECT_FALSE(toCp1251(QString::fromUtf16(t)).has_value());
    EXPECT_FALSE(isCp1251(char32_t(0x1F600)));
    EXPECT_FALSE(isCp1251(QChar(u'ł')));
}

TEST(Cp1251, RussianTextEncodesToItsBytes) {
    EXPECT_EQ(toCp1251(u"Выдано №5"), QByteArray("\xC2\xFB\xE4\xE0\xED\xEE \xB9" "5"));
    EXPECT_EQ(fromCp1251(QByteArray("\xC2\xFB\xE4\xE0\xED\xEE")), QString::fromUtf16(u"Выдано"));
    // Empty text encodes to an empty array, not to no value.
    EXPECT_EQ(toCp1251(u""), QByteArray());
}

}  // namespace
}  // namespace kv::text
