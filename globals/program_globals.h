#pragma once
// The program-wide variables: one instance for the whole process, read and
// written by every logical thread without a lock. Fibers switch only where a
// thread waits, so no two threads interleave inside one read or write.
#include "globals/copy_buffer.h"
#include "platform/ini/ini_class.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"

#include <QtGlobal>

namespace kv {

// Header lines of the issuing office (1 the subject of the federation, 2 the
// district or town, 3 the institution's name, 4 the line below it) and the
// two lines of the signature block; all six come from the installation.
inline text::FixedText<48> Z1, Z2, Z3, Z4, Z5, Z6;

// The certificate highlighted in the register: its issuer's position and
// name (FRM:F49, FRM:F50), number and date of issue.
inline text::FixedText<48> P3, P4;
inline text::PackedDecimal<5> NFORM;
inline text::DateValue DATAV;

// Copy-buffer slots of the date of issue in words.
inline text::PackedDecimal<2> DAY, GOD;
inline text::FixedText<8> MES;

// The copy buffer's slots F1..F50 with their sub-fields.
inline CopyBuffer COPYBUFFER;

// The period and status of the report of issued certificates.
inline text::FixedText<9> COMMENT;
inline text::DateValue D1, D2;

// Number of certificates the report lists. A 32-bit whole number: a report
// of a thousand certificates or more must print its real count.
inline qint32 KLIST = 0;

// Characters still free in, and capacity of, the entry being edited.
inline text::PackedDecimal<2> KOL_SIM, VS_SIM;

// The system's full-window-drag setting as read at start.
inline qint32 LCURRENTFDSETTING = 0;

// The one INI manager of the process, shared by every logical thread;
// constructed at process start (ATTACHPROCESS) and destroyed at process end
// (DETACHPROCESS). Using it outside that span is a programming fault.
ini::INICLASS& INIMGR();
void constructINIMGR();
void destroyINIMGR();

}  // namespace kv
