#pragma once
// The certificate printouts the editor starts by name (Print_F1_1,
// Print_F1_2, Print_F1_3), each handed the number of the certificate to
// print when its button is pressed. A printout prints the certificates
// stored under that number and reads no program-wide variable to learn it,
// so what another window does meanwhile cannot change what it prints.
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>

namespace kv {

// A printout of the stored certificates whose number is number. No
// certificate is stored under 0, so 0 prints nothing.
using CertificatePrintout = std::function<void(qint64 number)>;

// Registers (or replaces) the printout of a name.
void registerCertificatePrintout(const QString& name, CertificatePrintout printout);

// Starts the printout of a name on a new logical thread with a stack of at
// least stackBytes and hands it number; returns the thread's number, or 0
// when no printout has that name.
int startCertificatePrintout(const QString& name, qint64 number, std::size_t stackBytes);

}  // namespace kv
