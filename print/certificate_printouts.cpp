#include "print/certificate_printouts.h"

#include "frame/placeholder_window.h"
#include "globals/thread_globals.h"
#include "register/update_forma1_printouts.h"

namespace kv {
namespace {

bool certificateStored(qint64 number) {
    ThreadTables& tables = threadTables();
    if (number == 0 || tables.RELATE_FORMA1->OPEN() != store::Outcome::Done) return false;
    const bool stored = tables.ACCESS_FORMA1->fetchKey(number) == store::Outcome::Done;
    tables.RELATE_FORMA1->CLOSE();
    return stored;
}

CertificatePrintout standIn(const QString& name) {
    return [name](qint64 number) {
        GLOBALERRORS().SETPROCEDURENAME(name);
        if (certificateStored(number))
            placeholderProcedure(name)();
        else
            GLOBALERRORS().THROW(errors::Msg::NoRecords);
        GLOBALERRORS().SETPROCEDURENAME();
    };
}

}  // namespace

void registerCertificatePrintouts() {
    for (const char* name : {"Print_F1_1", "Print_F1_2", "Print_F1_3"})
        registerCertificatePrintout(QLatin1String(name), standIn(QLatin1String(name)));
}

}  // namespace kv
