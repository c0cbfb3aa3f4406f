#pragma once
// The register: the certificates kept in FORMA1 in order of their numbers,
// the animals of the highlighted certificate, and the buttons, keys and
// frame toolbar that add, change, delete and print them. It runs on a
// logical thread of its own and calls the editors and the animal lists on
// that thread by name (UpdateForma_1 the certificate editor, UpdateAnim the
// animal editor, Opis and Opis1 the lists of commercial and of breeding
// animals), with the request in GLOBALREQUEST; the answer comes back in
// GLOBALRESPONSE. A name the program has not registered calls nothing.
//
// After each event of the certificate list it publishes the highlighted
// certificate, as stored, in NFORM, DATAV, P3 and P4; while the list holds
// no certificate NFORM and DATAV are 0 and P3 and P4 blank.
namespace kv {

void BrowseForma_1();

}  // namespace kv
