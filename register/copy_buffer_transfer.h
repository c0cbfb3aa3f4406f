#pragma once
// Copying a certificate into the program-wide copy buffer and back: the
// header lines, the date of issue with its day, month and year in words,
// and FRM:F1..FRM:F50 with their sub-fields. The number, the status and
// FRM:OPIS are never copied.
//
// The buffer keeps the header lines and the date of issue in slots of its
// own: copying out leaves the installation's issuer lines Z1..Z4, which new
// certificates take their header from, and the register's DATAV, which the
// animal lists print, as they were. Until the first copy out those own slots
// hold nothing, and a copy back takes the header from Z1..Z4 and the date
// from DATAV.
#include "data/record_buffer.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"

namespace kv {

// The copy buffer's own slots of FRM:Z1..FRM:Z4 and FRM:DATAVV.
struct CopyBufferHeader {
    bool filled = false;  // a copy out has filled the slots
    text::FixedText<48> Z1, Z2, Z3, Z4;
    text::DateValue DATAVV;
};

// One for the process, shared by every editor on every logical thread.
inline CopyBufferHeader COPYBUFFERHEADER;

// Copies certificate into the buffer; the certificate is left unchanged.
void copyOut(const RecordBuffer& certificate);
// Copies the buffer into certificate; the buffer is left unchanged.
void copyBack(RecordBuffer& certificate);

}  // namespace kv
