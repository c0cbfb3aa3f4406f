/*
 * Converts day numbers to calendar dates and back through QDate's Julian days, offset by a fixed
 * epoch, and reads and writes them as 4 little-endian bytes.
 */
#include "platform/text/day_number.h"

#include <QDate>
#include <QtEndian>

namespace kv::text {
namespace {

// Julian day of 28 December 1800, day number 0.
qint64 epochJulianDay() {
    static const qint64 jd = QDate(1800, 12, 28).toJulianDay();
    return jd;
}

}  // namespace

bool isValidDayNumber(qint32 dayNumber) {
    return dayNumber >= kFirstDayNumber && dayNumber <= kLastDayNumber;
}

std::optional<CalendarDate> dateOfDayNumber(qint32 dayNumber) {
    if (!isValidDayNumber(dayNumber)) return std::nullopt;
    QDate date = QDate::fromJulianDay(epochJulianDay() + dayNumber);
    return CalendarDate{date.year(), date.month(), date.day()};
}

std::optional<qint32> dayNumberOf(int year, int month, int day) {
    QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    // Subtracted in 64 bits and checked before the cast, so a far-off year cannot wrap; e.g. 31
    // December 1800 gives 3 and is refused.
    qint64 dayNumber = date.toJulianDay() - epochJulianDay();
    if (dayNumber < kFirstDayNumber || dayNumber > kLastDayNumber) return std::nullopt;
    return static_cast<qint32>(dayNumber);
}

CalendarDate splitDayNumber(qint32 dayNumber) {
    // Day number 0 (no date) gives all zeros.
    return dateOfDayNumber(dayNumber).value_or(CalendarDate{});
}

// Little-endian whatever the host's byte order, so the stored bytes mean the same on any host.
qint32 loadDayNumber(const char* source) { return qFromLittleEndian<qint32>(source); }

void storeDayNumber(char* target, qint32 dayNumber) { qToLittleEndian(dayNumber, target); }

}  // namespace kv::text
