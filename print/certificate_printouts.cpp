/*
 * Builds the one description the three certificate printouts share and runs it with the number the
 * caller hands, bound under the filter name nform.
 */
#include "print/certificate_printouts.h"

#include "globals/program_globals.h"
#include "print/report_procedure.h"

namespace kv {

// The three differ only in their layouts, which carry their names.
ReportProcedure certificatePrintoutDescription(const char* name) {
    // With key order and stepField FRM:NOMSV, progress follows the step form on the certificate
    // number. The PDF is named after the handed number, e.g. "Print_F1_2 4567".
    return {.name = QLatin1String(name),
            .table = &ThreadTables::RELATE_FORMA1,
            .record = &ThreadTables::FRM_RECORD,
            .order = report::Order::Key,
            .filter = QStringLiteral("nform=FRM:nomsv"),
            .handedNumber = QStringLiteral("nform"),
            .globals = {report::Variable::program(QStringLiteral("Z5"), Z5.ref()),
                        report::Variable::program(QStringLiteral("Z6"), Z6.ref())},
            .detailBand = 1,
            .stepField = QStringLiteral("FRM:NOMSV"),
            .zoom = 100,
            .maximize = true,
            .documentNames = {QStringLiteral("nform")}};
}

void Print_F1_1(qint64 number) { runReportProcedure(certificatePrintoutDescription("Print_F1_1"), number); }
void Print_F1_2(qint64 number) { runReportProcedure(certificatePrintoutDescription("Print_F1_2"), number); }
void Print_F1_3(qint64 number) { runReportProcedure(certificatePrintoutDescription("Print_F1_3"), number); }

}  // namespace kv
