#pragma once
// The register: the certificates kept in FORMA1 in order of their numbers,
// the animals of the highlighted certificate, and the buttons, keys and
// frame toolbar that add, change, delete and print them. It runs on a
// logical thread of its own and calls the editors and the animal lists on
// that thread by number, with the request in GLOBALREQUEST; the answer comes
// back in GLOBALRESPONSE.
//
// After each event of the certificate list it publishes the highlighted
// certificate, as stored, in NFORM, DATAV, P3 and P4; while the list holds
// no certificate NFORM and DATAV are 0 and P3 and P4 blank.
#include <functional>
#include <map>

namespace kv {

// The procedures the register calls, by number: 1 the certificate editor,
// 2 the animal editor, 3 and 4 the lists of commercial and of breeding
// animals. A number without a procedure calls nothing.
using CalledProcedures = std::map<int, std::function<void()>>;

// The program's procedures for those numbers.
const CalledProcedures& registerProcedures();

// Runs the register with the program's procedures.
void BrowseForma_1();
// Runs the register with the given ones (kept by reference for its run).
void runRegister(const CalledProcedures& called);

}  // namespace kv
