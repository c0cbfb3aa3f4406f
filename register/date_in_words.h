#pragma once
// The date of issue in words, as the blank's date line wants it: the day of
// the month, the month's name in the genitive and the year as the 2-byte
// fields keep it.
#include "data/record_buffer.h"

#include <QString>

namespace kv {

struct DateInWords {
    int day = 0;    // 1..31; 0 for no valid date
    int year = 0;   // the year modulo 1000 (2011 gives 11); 0 for no valid date
    QString month;  // "января".."декабря"; empty for no valid date
};

// The day, month name and year of a day number; zeros and no name for a day
// number that is no valid date (0 included).
DateInWords dateInWords(qint32 dayNumber);

// Writes FRM:DAY, FRM:MES and FRM:GOD of a certificate from its FRM:DATAVV.
// Without a valid date the day and year become 0 and FRM:MES keeps its text.
void writeDateInWords(RecordBuffer& certificate);

}  // namespace kv
