#pragma once
// The lists of the animals of the certificate the register highlights: Opis
// the commercial animals (running number, name, inventory number), Opis1
// the breeding animals (the same, then sex, breed and age). The register
// calls each on its own thread with REQUEST_Print in GLOBALREQUEST, waits
// while it runs and reads the answer from GLOBALRESPONSE.
//
// A list prints every animal stored under NFORM, in the order the data file
// holds them, as ruled rows under a page header of the issuer lines Z1..Z4,
// the number NFORM and the date DATAV, and closes with the officer's lines
// P3 and P4. All of these are taken as the list starts, so another register
// moving its highlight or an editor's copy buffer meanwhile never mixes two
// certificates on one list.
namespace kv {

struct ReportProcedure;

void Opis();
void Opis1();

// What each list hands the report engine, as it runs it.
ReportProcedure OpisDescription();
ReportProcedure Opis1Description();

}  // namespace kv
