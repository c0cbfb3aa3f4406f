/*
 * Describes the report of issued certificates and runs it on the running thread with no handed
 * number.
 */
#include "print/issued_report.h"

#include "globals/program_globals.h"
#include "print/report_procedure.h"

namespace kv {

void Rep_input1() { runReportProcedure(Rep_input1Description()); }

ReportProcedure Rep_input1Description() {
    using report::Variable;
    // The filter's d1, d2 and comment are D1, D2 and COMMENT as the run takes them. The same three
    // and Z2 are the layout's program-wide use variables. Zoom 0 tiles the preview's pages. Only
    // d1 and d2 name the PDF, e.g. "Rep_input1 01.01.2012-31.12.2012", and a day not set is left
    // empty.
    return {.name = QStringLiteral("Rep_input1"),
            .table = &ThreadTables::RELATE_FORMA1,
            .record = &ThreadTables::FRM_RECORD,
            .order = report::Order::Record,
            .filter = QStringLiteral("(d1<=frm:datavv) and (d2>=frm:datavv) and (comment=frm:comment)"),
            .names = {Variable::program(QStringLiteral("d1"), D1.ref()),
                      Variable::program(QStringLiteral("d2"), D2.ref()),
                      Variable::program(QStringLiteral("comment"), COMMENT.ref())},
            .globals = {Variable::program(QStringLiteral("COMMENT"), COMMENT.ref()),
                        Variable::program(QStringLiteral("D1"), D1.ref()),
                        Variable::program(QStringLiteral("D2"), D2.ref()),
                        Variable::program(QStringLiteral("Z2"), Z2.ref())},
            .detailBand = 19,
            .zoom = 0,
            .maximize = false,
            .documentNames = {QStringLiteral("d1"), QStringLiteral("d2")}};
}

}  // namespace kv
