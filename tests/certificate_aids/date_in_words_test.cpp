// The date of issue in words: day, month name in the genitive and the year
// as its 2-byte field keeps it.
#include "register/date_in_words.h"

#include "data/table_layouts.h"
#include "platform/text/day_number.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Dereferencing the optional is valid only for dates that dayNumberOf accepts, and every call here
// passes one.
qint32 day(int year, int month, int d) { return *text::dayNumberOf(year, month, d); }

TEST(DateInWords, ADateGivesItsDayMonthNameAndYearModuloAThousand) {
    struct Case {
        qint32 date;
        int day;
        const char* month;
        int year;
    };
    // The year is kept modulo a thousand: 2011 gives 11, 2000 gives 0, 1999 gives 999.
    const Case cases[] = {
        {day(2011, 3, 15), 15, "марта", 11},      {day(2011, 1, 1), 1, "января", 11},
        {day(2012, 2, 29), 29, "февраля", 12},    {day(2000, 4, 30), 30, "апреля", 0},
        {day(2099, 5, 9), 9, "мая", 99},          {day(1999, 6, 22), 22, "июня", 999},
        {day(2005, 7, 4), 4, "июля", 5},          {day(2011, 8, 31), 31, "августа", 11},
        {day(2011, 9, 5), 5, "сентября", 11},     {day(2011, 10, 10), 10, "октября", 11},
        {day(2011, 11, 7), 7, "ноября", 11},      {day(9999, 12, 31), 31, "декабря", 999},
        {text::kFirstDayNumber, 1, "января", 801}, {0, 0, "", 0},
        {3, 0, "", 0},                            {text::kLastDayNumber + 1, 0, "", 0},
        {-5, 0, "", 0},
    };
    for (const Case& c : cases) {
        const DateInWords words = dateInWords(c.date);
        EXPECT_EQ(words.day, c.day) << c.date;
        EXPECT_EQ(words.month, QString::fromUtf8(c.month)) << c.date;
        EXPECT_EQ(words.year, c.year) << c.date;
    }
}

TEST(DateInWords, TheCertificateKeepsItsMonthNameWhenTheDateIsCleared) {
    RecordBuffer certificate(forma1Layout());
    certificate.setDate(FRM_DATAVV, day(2011, 9, 5));
    // writeDateInWords reads FRM_DATAVV and writes the day, month and year fields.
    writeDateInWords(certificate);
    EXPECT_EQ(certificate.number(FRM_DAY), 5);
    // This month name fills the 8-byte field with no padding.
    EXPECT_EQ(certificate.fieldBytes(FRM_MES), QByteArrayView("\xF1\xE5\xED\xF2\xFF\xE1\xF0\xFF"));  // all 8 places
    EXPECT_EQ(certificate.number(FRM_GOD), 11);

    certificate.setDate(FRM_DATAVV, day(2011, 3, 15));
    writeDateInWords(certificate);
    // A shorter name is padded with spaces across the field, so no letters of the longer name
    // written before are left behind.
    EXPECT_EQ(certificate.fieldBytes(FRM_MES), QByteArrayView("\xEC\xE0\xF0\xF2\xE0   "));  // "марта", padded

    // A date of 0 clears the day and the year but leaves the month text from the previous write.
    certificate.setDate(FRM_DATAVV, 0);
    writeDateInWords(certificate);
    EXPECT_EQ(certificate.number(FRM_DAY), 0);
    EXPECT_EQ(certificate.number(FRM_GOD), 0);
    EXPECT_EQ(certificate.text(FRM_MES), QStringLiteral("марта"));
}

}  // namespace
}  // namespace kv
