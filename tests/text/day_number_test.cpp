/*
 * Checks the day numbers that store dates: conversion each way between a number and a calendar
 * date, the bounds of the valid range, which impossible dates have no number, and the four-byte
 * little-endian storage with its default of no date. The cases show the range running from 4 for 1
 * January 1801 to 2994626 for 31 December 9999.
 */
#include "platform/text/day_number.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv::text {
namespace {

TEST(DayNumber, KnownDates) {
    struct Case {
        qint32 dayNumber;
        CalendarDate date;
    };
    const Case cases[] = {
        {4, {1801, 1, 1}},          {2994626, {9999, 12, 31}}, {76778, {2011, 3, 15}},
        {76952, {2011, 9, 5}},      {72746, {2000, 2, 29}},    {36221, {1900, 2, 28}},
        {36222, {1900, 3, 1}},  // 1900 is no leap year
    };
    // Each known number must agree three ways: as an optional date, back from year, month and day,
    // and through splitDayNumber, which answers a plain date.
    for (const Case& c : cases) {
        EXPECT_EQ(dateOfDayNumber(c.dayNumber), c.date) << c.dayNumber;
        EXPECT_EQ(dayNumberOf(c.date.year, c.date.month, c.date.day), c.dayNumber);
        EXPECT_EQ(splitDayNumber(c.dayNumber), c.date);
    }
}

TEST(DayNumber, OutsideTheRangeIsNoDate) {
    // Just below and just above the range, plus the lowest qint32; splitDayNumber gives an empty
    // date for each rather than failing.
    for (qint32 n : {0, 1, 3, -1, 2994627, std::numeric_limits<qint32>::min()}) {
        EXPECT_FALSE(isValidDayNumber(n)) << n;
        EXPECT_FALSE(dateOfDayNumber(n).has_value()) << n;
        EXPECT_EQ(splitDayNumber(n), CalendarDate{}) << n;
    }
}

TEST(DayNumber, ImpossibleOrOutOfRangeDatesHaveNoNumber) {
    struct Ymd {
        int y, m, d;
    };
    const Ymd cases[] = {
        {1800, 12, 31}, {10000, 1, 1}, {1900, 2, 29}, {2011, 2, 29}, {2011, 4, 31},
        {2011, 13, 1},  {2011, 0, 1},  {2011, 1, 0},  {2011, 1, 32}, {0, 1, 1},
    };
    for (const Ymd& c : cases)
        EXPECT_FALSE(dayNumberOf(c.y, c.m, c.d).has_value()) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DayNumber, EveryStepOfTheRangeRoundTrips) {
    qint32 previous = 0;
    // Steps of 997 sample about 3000 dates across the whole range while staying quick.
    for (qint32 n = kFirstDayNumber; n <= kLastDayNumber; n += 997) {
        auto date = dateOfDayNumber(n);
        ASSERT_TRUE(date.has_value()) << n;
        EXPECT_EQ(dayNumberOf(date->year, date->month, date->day), n);
        previous = n;
    }
    // Shows the loop ran at all, since previous starts at 0, and reached the last step before
    // kLastDayNumber.
    EXPECT_GT(previous, kLastDayNumber - 997);
}

TEST(DayNumber, StoredLittleEndian) {
    char bytes[4];
    storeDayNumber(bytes, 0x01020304);
    EXPECT_EQ(QByteArray(bytes, 4), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(loadDayNumber(bytes), 0x01020304);
    // A negative number is stored in two's complement, low byte first, and reads back with its
    // sign.
    storeDayNumber(bytes, -2);
    EXPECT_EQ(QByteArray(bytes, 4), QByteArray("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(loadDayNumber(bytes), -2);

    DateValue datav;
    EXPECT_EQ(datav.value(), kNoDate);
    ValueRef ref = datav.ref();
    EXPECT_EQ(ref.kind, ValueKind::Date);
    EXPECT_EQ(ref.width, 4);
    ref.setDate(76778);
    EXPECT_EQ(datav.value(), 76778);
}

}  // namespace
}  // namespace kv::text
