#include "print/certificate_printouts.h"

#include "globals/thread_globals.h"

namespace kv {
namespace {

bool certificateStored(qint64 number) {
    ThreadTables& tables = threadTables();
    if (number == 0 || tables.RELATE_FORMA1->OPEN() != store::Outcome::Done) return false;
    const bool stored = tables.ACCESS_FORMA1->fetchKey(number) == store::Outcome::Done;
    tables.RELATE_FORMA1->CLOSE();
    return stored;
}

}  // namespace

threads::NumberedProcedure certificatePrintoutStandIn(const QString& name, threads::Procedure window) {
    return [name, window = std::move(window)](qint64 number) {
        GLOBALERRORS().SETPROCEDURENAME(name);
        if (certificateStored(number))
            window();
        else
            GLOBALERRORS().THROW(errors::Msg::NoRecords);
        GLOBALERRORS().SETPROCEDURENAME();
    };
}

}  // namespace kv
