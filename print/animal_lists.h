#pragma once
// The lists of the animals of the certificate the register highlights: Opis
// the commercial animals, Opis1 the breeding animals. The register calls each
// on its own thread with REQUEST_Print in GLOBALREQUEST and reads the answer
// from GLOBALRESPONSE. The lists are not built yet: each answers
// RESPONSE_Cancelled without a window.

namespace kv {

void Opis();
void Opis1();

}  // namespace kv
