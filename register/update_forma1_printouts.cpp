/*
 * Keeps printouts by name in one process-wide table that registration fills, and starts the named
 * one on its own logical thread with the certificate number.
 */
#include "register/update_forma1_printouts.h"

#include "platform/threads/logical_thread.h"

#include <QHash>

namespace kv {
namespace {

QHash<QString, CertificatePrintout>& registry() {
    static QHash<QString, CertificatePrintout> printouts;
    return printouts;
}

}  // namespace

void registerCertificatePrintout(const QString& name, CertificatePrintout printout) {
    registry().insert(name, std::move(printout));
}

int startCertificatePrintout(const QString& name, qint64 number, std::size_t stackBytes) {
    auto it = registry().constFind(name);
    if (it == registry().constEnd()) return 0;
    // The thread holds its own copy of the printout, so registering the name again leaves a
    // started printout unchanged.
    return threads::START([printout = *it, number] { printout(number); }, stackBytes);
}

}  // namespace kv
