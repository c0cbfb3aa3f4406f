/*
 * Checks display pictures, short codes such as s8, n_9b, d6.b and P##P that say how a stored value
 * is shown and typed: parsing them, formatting a value, storing typed text, and that a formatted
 * value stored again gives the same bytes. Text, decimal and date values are held in Stored, which
 * binds a ValueRef to its own buffer so each case owns the bytes it changes. A refused entry must
 * leave the stored bytes as they were, and a picture that does not suit a value's kind shows
 * nothing.
 */
#include "platform/text/picture.h"

#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace kv::text {
namespace {

// A stored value of its own, for binding a picture to.
struct Stored {
    // Sixteen bytes, enough for the widest field these cases use; the braces zero-fill them.
    std::array<char, 16> bytes{};
    ValueRef ref;

    Stored(ValueKind kind, int width) : ref{kind, width, bytes.data()} {
        // Zero bytes are not blank text, so a text value is set to spaces before any case writes
        // it.
        if (kind == ValueKind::Text) assignFixed(bytes.data(), width, {});
    }
    static Stored text(int width, const char16_t* value) {
        Stored s(ValueKind::Text, width);
        EXPECT_TRUE(s.ref.setText(QString::fromUtf16(value)));
        return s;
    }
    static Stored decimal(int width, qint64 value) {
        Stored s(ValueKind::Decimal, width);
        s.ref.setNumber(value);
        return s;
    }
    static Stored date(qint32 dayNumber) {
        Stored s(ValueKind::Date, kDateBytes);
        s.ref.setDate(dayNumber);
        return s;
    }
    // The copy's ref must point at the copy's own buffer; copying the pointer as it is would leave
    // it writing into the original, which may be gone by then. Declaring this copy also suppresses
    // the implicit move, so every copy or return by value that is not elided comes through here.
    Stored(const Stored& other) : bytes(other.bytes), ref{other.ref.kind, other.ref.width, bytes.data()} {}
};

// A source that fails to parse fails the test and yields a default Picture, so the remaining cases
// still run.
Picture picture(const char* source) {
    auto p = parsePicture(QString::fromLatin1(source));
    EXPECT_TRUE(p.has_value()) << source;
    return p.value_or(Picture{});
}

TEST(Picture, ParsesTheLayoutsPictures) {
    struct Case {
        const char* source;
        Picture parsed;
    };
    // For d6.b the width comes out as 10, room for a date shown as d.mm.yyyy with a two-place day;
    // for a P pattern it is the count of #. The third field is set by a trailing b or B.
    const Case cases[] = {
        {"s72", {PictureKind::Text, 72, false}},     {"S9", {PictureKind::Text, 9, false}},
        {"n_9b", {PictureKind::Number, 9, true}},    {"n_8", {PictureKind::Number, 8, false}},
        {"n2b", {PictureKind::Number, 2, true}},     {"N_7B", {PictureKind::Number, 7, true}},
        {"d6.b", {PictureKind::Date, 10, true}},     {"P##P", {PictureKind::Pattern, 2, false}},
        {"P##Pb", {PictureKind::Pattern, 2, true}},  {"P####Pb", {PictureKind::Pattern, 4, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(parsePicture(QString::fromLatin1(c.source)), c.parsed) << c.source;
}

TEST(Picture, RefusesWhatIsNoPicture) {
    // Among them are b on a text picture, a date written d6 without .b or as d4.b, an unclosed
    // pattern or one with a character other than #, and a doubled b.
    for (const char* source : {"", "s", "s0", "sx", "s72b", "n", "n_", "nb", "n_9x", "n-9",
                               "d6", "d4.b", "d6.bb", "PP", "P#", "P#xP", "P##Pbb", "x12", "s1000"})
        EXPECT_FALSE(parsePicture(QString::fromLatin1(source)).has_value()) << source;
}

TEST(Picture, Formats) {
    struct Case {
        const char* picture;
        Stored value;
        const char16_t* shown;
    };
    // A number too wide for the picture shows as # across its whole width: -10 needs three places
    // in n2b, 143 kept by two bytes still needs three, and a date before the range fills all ten.
    // With b, a zero number, blank text and kNoDate show as nothing; without b, zero is shown
    // right-aligned. P patterns pad a number or a short text with leading zeros.
    const Case cases[] = {
        {"s8", Stored::text(8, u"марта"), u"марта"},
        {"s5", Stored::text(9, u"Испорчено"), u"Испор"},
        {"s9", Stored::text(5, u"  abc"), u"  abc"},
        {"s9", Stored::text(9, u""), u""},
        {"n_9b", Stored::decimal(5, 0), u""},
        {"n_8", Stored::decimal(4, 0), u"       0"},
        {"n_9b", Stored::decimal(5, 123456789), u"123456789"},
        {"n_5b", Stored::decimal(3, 42), u"   42"},
        {"n2b", Stored::decimal(2, -2), u"-2"},
        {"n2b", Stored::decimal(2, -10), u"##"},
        {"n2b", Stored::decimal(2, 143), u"##"},
        {"n_7b", Stored::decimal(4, -1234567), u"#######"},
        {"d6.b", Stored::date(76952), u" 5.09.2011"},
        {"d6.b", Stored::date(76962), u"15.09.2011"},
        {"d6.b", Stored::date(4), u" 1.01.1801"},
        {"d6.b", Stored::date(kNoDate), u""},
        {"d6.b", Stored::date(-5), u"##########"},
        {"P##P", Stored::decimal(2, 5), u"05"},
        {"P##P", Stored::decimal(2, 0), u"00"},
        {"P##P", Stored::decimal(2, 999), u"99"},
        {"P##Pb", Stored::decimal(2, 0), u""},
        {"P##Pb", Stored::text(2, u""), u""},
        {"P##Pb", Stored::text(2, u"07"), u"07"},
        {"P##Pb", Stored::text(2, u"7"), u"07"},
        {"P##Pb", Stored::text(2, u"00"), u"00"},
        {"P##Pb", Stored::text(2, u"ab"), u"ab"},
        {"P####Pb", Stored::text(4, u"2011"), u"2011"},
        // a picture that does not suit the value shows nothing
        {"s8", Stored::decimal(2, 5), u""},
        {"d6.b", Stored::text(8, u"5.09.2011"), u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(picture(c.picture), c.value.ref), QString::fromUtf16(c.shown))
            << c.picture << " -> " << QString::fromUtf16(c.shown).toStdString();
}

TEST(Picture, StoresWhatFitsAndRefusesTheRestUnchanged) {
    using E = EntryError;
    struct Case {
        const char* picture;
        Stored target;
        const char16_t* typed;
        std::optional<EntryError> error;
        const char16_t* shownAfter;  // format of the target afterwards
    };
    // The s12 case is refused although the picture allows 12 characters, because the field holds
    // only 8. In n_8b the picture has eight places but four bytes keep seven digits, so 12345678
    // does not fit. Numbers accept surrounding spaces and leading zeros and only a leading minus
    // as sign, with no separators or fraction; P patterns refuse a minus. A blank entry stores 0
    // for a number and no date for a date.
    const Case cases[] = {
        {"s8", Stored::text(8, u"old"), u"сентября", {}, u"сентября"},
        {"s8", Stored::text(8, u"old"), u"сентябряя", E::TooLong, u"old"},
        {"s8", Stored::text(8, u"old"), u"abc      ", {}, u"abc"},
        {"s8", Stored::text(8, u"old"), u"  ab", {}, u"  ab"},
        {"s8", Stored::text(8, u"old"), u"", {}, u""},
        {"s8", Stored::text(8, u"old"), u"€5", {}, u"€5"},
        {"s8", Stored::text(8, u"old"), u"Łódź", E::CharacterNotInCodePage, u"old"},
        {"s8", Stored::text(8, u"old"), u"a☺", E::CharacterNotInCodePage, u"old"},
        {"s12", Stored::text(8, u"old"), u"123456789", E::TooLong, u"old"},

        {"n_8b", Stored::decimal(4, 7), u"1234567", {}, u" 1234567"},
        {"n_8b", Stored::decimal(4, 7), u"12345678", E::NumberDoesNotFit, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"", {}, u""},
        {"n_8b", Stored::decimal(4, 7), u"  42 ", {}, u"      42"},
        {"n_8b", Stored::decimal(4, 7), u"0000042", {}, u"      42"},
        {"n_8b", Stored::decimal(4, 7), u"-5", {}, u"      -5"},
        {"n_8b", Stored::decimal(4, 7), u"12a", E::NotANumber, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"1 000", E::NotANumber, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"1.5", E::NotANumber, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"+5", E::NotANumber, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"-", E::NotANumber, u"       7"},
        {"n_8b", Stored::decimal(4, 7), u"99999999999999999999999", E::NumberDoesNotFit, u"       7"},
        {"n2b", Stored::decimal(2, 7), u"-9", {}, u"-9"},
        {"n2b", Stored::decimal(2, 7), u"-10", E::NumberDoesNotFit, u" 7"},
        {"n2b", Stored::decimal(2, 7), u"100", E::NumberDoesNotFit, u" 7"},

        {"P##P", Stored::decimal(2, 7), u"5", {}, u"05"},
        {"P##P", Stored::decimal(2, 7), u"123", E::NumberDoesNotFit, u"07"},
        {"P##P", Stored::decimal(2, 7), u"-5", E::NotANumber, u"07"},
        {"P##P", Stored::decimal(2, 7), u"", {}, u"00"},
        {"P##Pb", Stored::text(2, u"12"), u"7", {}, u"07"},
        {"P##Pb", Stored::text(2, u"12"), u"00", {}, u"00"},
        {"P##Pb", Stored::text(2, u"12"), u" ", {}, u""},
        {"P##Pb", Stored::text(2, u"12"), u"123", E::NumberDoesNotFit, u"12"},
        {"P##Pb", Stored::text(2, u"12"), u"x", E::NotANumber, u"12"},

        {"d6.b", Stored::date(4), u"5.09.2011", {}, u" 5.09.2011"},
        {"d6.b", Stored::date(4), u" 5.09.2011", {}, u" 5.09.2011"},
        {"d6.b", Stored::date(4), u"15.9.2011", {}, u"15.09.2011"},
        {"d6.b", Stored::date(4), u"31.12.9999", {}, u"31.12.9999"},
        {"d6.b", Stored::date(4), u"29.02.2000", {}, u"29.02.2000"},
        {"d6.b", Stored::date(4), u"", {}, u""},
        {"d6.b", Stored::date(4), u"31.12.1800", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"1.1.10000", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"30.02.2011", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"29.02.1900", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"32.01.2011", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"5.09.11", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"5/09/2011", E::NotADate, u" 1.01.1801"},
        {"d6.b", Stored::date(4), u"5.09.2011x", E::NotADate, u" 1.01.1801"},

        {"d6.b", Stored::text(10, u"old"), u"5.09.2011", E::WrongKind, u""},
    };
    // Each case is copied so its target can be written while the table stays const.
    for (Case c : cases) {
        // The bytes before the entry, to prove a refusal left them alone.
        const auto before = c.target.bytes;
        const Picture p = picture(c.picture);
        EXPECT_EQ(storeEntry(p, QString::fromUtf16(c.typed), c.target.ref), c.error)
            << c.picture << " <- " << QString::fromUtf16(c.typed).toStdString();
        if (c.error) {
            EXPECT_EQ(c.target.bytes, before) << "refused entry changed the value";
        }
        // The shown value is checked only where the picture suits the target's kind.
        if (suits(p, c.target.ref.kind)) {
            EXPECT_EQ(format(p, c.target.ref), QString::fromUtf16(c.shownAfter))
                << c.picture << " <- " << QString::fromUtf16(c.typed).toStdString();
        }
    }
}

TEST(Picture, WhatIsShownReadsBackToTheSameValue) {
    // Includes a blank-when-zero number, the last valid date, no date and a text with a leading
    // space, whose shown forms must still read back exactly.
    const std::pair<const char*, Stored> cases[] = {
        {"n_8", Stored::decimal(4, 0)},        {"n_8b", Stored::decimal(4, 1234567)},
        {"n2b", Stored::decimal(2, -9)},       {"n_9b", Stored::decimal(5, 999999999)},
        {"d6.b", Stored::date(76952)},         {"d6.b", Stored::date(kLastDayNumber)},
        {"d6.b", Stored::date(kNoDate)},       {"P##P", Stored::decimal(2, 5)},
        {"P##Pb", Stored::text(2, u"07")},     {"s9", Stored::text(9, u" Выдано")},
    };
    for (const auto& [source, original] : cases) {
        const Picture p = picture(source);
        Stored copy = original;
        // The copy is filled with junk first, so matching bytes afterwards prove storeEntry wrote
        // the whole field rather than leaving it as it was.
        std::fill_n(copy.bytes.data(), copy.ref.width, copy.ref.kind == ValueKind::Text ? 'z' : '\x11');
        // The value's own formatted text is typed back through the same picture and must be
        // accepted.
        EXPECT_EQ(storeEntry(p, format(p, original.ref), copy.ref), std::nullopt) << source;
        EXPECT_EQ(copy.bytes, original.bytes) << source;
    }
}

}  // namespace
}  // namespace kv::text
