#pragma once
// The animal editor: adds, changes or deletes one animal of a certificate's
// animal list (the thread's ANI_RECORD) for the request in GLOBALREQUEST,
// on the thread of the register that calls it, and leaves
// RESPONSE_Completed or RESPONSE_Cancelled in GLOBALRESPONSE.
namespace kv {

void UpdateAnim();

}  // namespace kv
