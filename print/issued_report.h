#pragma once
// The report of issued certificates: every stored certificate dated within
// the period D1..D2 (both days included; no first day takes the undated
// ones too) whose status is COMMENT, in the order the data file holds them,
// 13 mm an entry, each page headed by the issuer lines of its first
// certificate, and their count once after the last entry. The period window
// starts it on a logical thread of its own for each press of "Печать".
//
// The period, the status and the issuer line Z2 the report groups by are
// taken as the report starts, so a period window changing them meanwhile
// never mixes two periods in one report: it forms one group with one count.
namespace kv {

struct ReportProcedure;

void Rep_input1();

// What the report hands the report engine, as it runs it.
ReportProcedure Rep_input1Description();

}  // namespace kv
