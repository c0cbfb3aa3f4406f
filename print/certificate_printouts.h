#pragma once
// The three certificate printouts on the blank: Print_F1_1 the front side,
// Print_F1_2 the back side, Print_F1_3 the back of the counterfoil. The
// certificate editor starts each on a thread of its own and hands it the
// number the certificate it shows is stored under. A printout prints the
// certificates stored under that number and reads no program-wide variable to
// learn it, so what another window does meanwhile cannot change what it
// prints; no certificate is stored under 0, so 0 prints nothing.
#include "platform/threads/procedures.h"

#include <QString>

namespace kv {

// Stands in for the printout of a name until it is built: when no
// certificate is stored under the number it says there is nothing to print,
// else it runs window (a window of the printout's name).
threads::NumberedProcedure certificatePrintoutStandIn(const QString& name, threads::Procedure window);

}  // namespace kv
