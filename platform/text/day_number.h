#pragma once
// Dates as day numbers: 28 December 1800 is 0, 1 January 1801 is 4. Valid
// dates run from 4 (1 January 1801) to 2994626 (31 December 9999); 0 means
// no date. Stored as a 32-bit signed little-endian number (4 bytes).
#include "platform/text/value_ref.h"

#include <QtGlobal>
#include <array>
#include <optional>

namespace kv::text {

inline constexpr qint32 kNoDate = 0;
inline constexpr qint32 kFirstDayNumber = 4;
inline constexpr qint32 kLastDayNumber = 2994626;
inline constexpr int kDateBytes = 4;

struct CalendarDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

bool isValidDayNumber(qint32 dayNumber);

// The calendar date of a valid day number, else nullopt (0 included).
std::optional<CalendarDate> dateOfDayNumber(qint32 dayNumber);

// The day number of a calendar date from 1 January 1801 to 31 December 9999,
// else nullopt (an impossible date such as 30 February included).
std::optional<qint32> dayNumberOf(int year, int month, int day);

// Day, month and year of a day number, all 0 when it is no valid date.
CalendarDate splitDayNumber(qint32 dayNumber);

// Reading and writing the 4 stored bytes.
qint32 loadDayNumber(const char* source);
void storeDayNumber(char* target, qint32 dayNumber);

// A program-wide date variable, no date (0) at start.
class DateValue {
public:
    qint32 value() const { return loadDayNumber(bytes_.data()); }
    void set(qint32 dayNumber) { storeDayNumber(bytes_.data(), dayNumber); }

    // A view a control or report can be bound to; valid while this lives.
    ValueRef ref() { return {ValueKind::Date, kDateBytes, bytes_.data()}; }

private:
    std::array<char, kDateBytes> bytes_{};
};

}  // namespace kv::text
