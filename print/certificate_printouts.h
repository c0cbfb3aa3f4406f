#pragma once
// The three certificate printouts on the pre-printed blank: Print_F1_1 the
// front side, Print_F1_2 the back side, Print_F1_3 the back of the
// counterfoil. The certificate editor starts each on a thread of its own and
// hands it the number the certificate it shows is stored under. A printout
// prints one page for each certificate stored under that number, in key
// order, every value at its place on the blank. The number and the
// signature lines Z5 and Z6 are taken as the run starts, so what another
// window does meanwhile never changes what it prints; no certificate is
// stored under 0, so 0 prints nothing ("No Records").
#include <QtGlobal>

namespace kv {

struct ReportProcedure;

void Print_F1_1(qint64 number);
void Print_F1_2(qint64 number);
void Print_F1_3(qint64 number);

// What the printout of that name ("Print_F1_1", "Print_F1_2" or
// "Print_F1_3") hands the report engine, as it runs it.
ReportProcedure certificatePrintoutDescription(const char* name);

}  // namespace kv
