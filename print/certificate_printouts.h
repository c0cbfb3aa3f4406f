#pragma once
// The three certificate printouts (front side, back side, back side of the
// counterfoil), started by the certificate editor with the number of the
// certificate it shows. The printouts on the blank are not built yet: each
// stands in as a window of its name over the stored certificates, and says
// there is nothing to print when no certificate is stored under the number.
#include <QString>
#include <QtGlobal>

namespace kv {

// Registers Print_F1_1, Print_F1_2 and Print_F1_3 with the certificate
// editor's printout registry.
void registerCertificatePrintouts();

}  // namespace kv
