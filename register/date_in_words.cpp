/*
 * Turns a day number into the day, month name and short year of the date line, and writes them
 * into a certificate's FRM:DAY, FRM:MES and FRM:GOD.
 */
#include "register/date_in_words.h"

#include "data/table_layouts.h"
#include "platform/text/day_number.h"

#include <array>

namespace kv {
namespace {

const std::array<QString, 12> kMonthsInGenitive{
    QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),    QStringLiteral("апреля"),
    QStringLiteral("мая"),     QStringLiteral("июня"),    QStringLiteral("июля"),     QStringLiteral("августа"),
    QStringLiteral("сентября"), QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря"),
};

}  // namespace

DateInWords dateInWords(qint32 dayNumber) {
    const text::CalendarDate date = text::splitDayNumber(dayNumber);
    DateInWords words;
    words.day = date.day;
    // The year is taken modulo 1000, not 100, so 2011 gives 11 but 1999 gives 999.
    words.year = date.year % 1000;
    // The table is indexed at month minus 1, so 3 gives "марта"; a month outside 1..12 leaves the
    // name empty.
    if (date.month >= 1 && date.month <= 12) words.month = kMonthsInGenitive[std::size_t(date.month - 1)];
    return words;
}

void writeDateInWords(RecordBuffer& certificate) {
    const DateInWords words = dateInWords(certificate.date(FRM_DATAVV));
    certificate.setNumber(FRM_DAY, words.day);
    certificate.setNumber(FRM_GOD, words.year);
    if (!words.month.isEmpty()) certificate.setText(FRM_MES, words.month);
}

}  // namespace kv
