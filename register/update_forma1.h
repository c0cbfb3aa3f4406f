#pragma once
// The certificate editor: adds, changes or deletes one certificate (the
// thread's FRM_RECORD) for the request in GLOBALREQUEST, on the thread of
// the register that calls it, and leaves RESPONSE_Completed or
// RESPONSE_Cancelled in GLOBALRESPONSE. The officer fills the certificate in
// on the two sides of the blank, with character counters, a copy buffer and
// the date of issue in words, and starts the three printouts from it.
namespace kv {

void UpdateForma_1();

}  // namespace kv
