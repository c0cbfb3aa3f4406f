/*
 * Builds the descriptions of the two animal lists and runs each through runReportProcedure on the
 * running thread. Both read RELATE_ANIM into ANI_RECORD in record order and take no handed number.
 */
#include "print/animal_lists.h"

#include "globals/program_globals.h"
#include "print/report_procedure.h"

namespace kv {
namespace {

using report::Variable;

// The two lists differ only in their layouts, which carry their names, and
// in the number of the band printed per animal.
ReportProcedure animalList(const char* name, int detailBand) {
    // The filter keeps each animal whose nform equals NFORM as the run takes it. Use variables the
    // layout names in globals print those program-wide values, and every other one reads the
    // animal record's field. documentNames names the PDF after NFORM, e.g. "Opis 4567", or just
    // "Opis" when it is 0.
    return {.name = QLatin1String(name),
            .table = &ThreadTables::RELATE_ANIM,
            .record = &ThreadTables::ANI_RECORD,
            .order = report::Order::Record,
            .filter = QStringLiteral("nform=ani:nform"),
            .names = {Variable::program(QStringLiteral("nform"), NFORM.ref())},
            .globals = {Variable::program(QStringLiteral("Z1"), Z1.ref()),
                        Variable::program(QStringLiteral("Z2"), Z2.ref()),
                        Variable::program(QStringLiteral("Z3"), Z3.ref()),
                        Variable::program(QStringLiteral("Z4"), Z4.ref()),
                        Variable::program(QStringLiteral("NFORM"), NFORM.ref()),
                        Variable::program(QStringLiteral("DATAV"), DATAV.ref()),
                        Variable::program(QStringLiteral("P3"), P3.ref()),
                        Variable::program(QStringLiteral("P4"), P4.ref())},
            .detailBand = detailBand,
            .zoom = 100,
            .maximize = true,
            .documentNames = {QStringLiteral("nform")}};
}

}  // namespace

void Opis() { runReportProcedure(OpisDescription()); }
void Opis1() { runReportProcedure(Opis1Description()); }

// 18 and 24 are the control numbers of the band each layout prints per animal.
ReportProcedure OpisDescription() { return animalList("Opis", 18); }
ReportProcedure Opis1Description() { return animalList("Opis1", 24); }

}  // namespace kv
