/*
 * Registers each of the program's procedures with the thread layer under the name it is run by.
 * Plain procedures are registered as they are; the three printouts, which take a qint64, are
 * wrapped in NumberedProcedure first.
 */
#include "app/procedures.h"

#include "frame/zast.h"
#include "platform/threads/procedures.h"
#include "print/animal_lists.h"
#include "print/certificate_printouts.h"
#include "print/issued_report.h"
#include "print/period_window.h"
#include "register/browse_forma1.h"
#include "register/update_anim.h"
#include "register/update_forma1.h"

#include <array>
#include <utility>

namespace kv {
namespace {

const std::array<std::pair<const char*, void (*)()>, 8> kProcedures{{
    {"Zast", &Zast},
    {"BrowseForma_1", &BrowseForma_1},
    {"UpdateForma_1", &UpdateForma_1},
    {"UpdateAnim", &UpdateAnim},
    {"Opis", &Opis},
    {"Opis1", &Opis1},
    {"Rep_data", &Rep_data},
    {"Rep_input1", &Rep_input1},
}};

// These take the qint64 their starter hands them, so they cannot share kProcedures' function type.
const std::array<std::pair<const char*, void (*)(qint64)>, 3> kPrintouts{{
    {"Print_F1_1", &Print_F1_1},
    {"Print_F1_2", &Print_F1_2},
    {"Print_F1_3", &Print_F1_3},
}};

}  // namespace

void registerProgramProcedures() {
    for (const auto& [name, procedure] : kProcedures) threads::registerProcedure(QLatin1String(name), procedure);
    for (const auto& [name, printout] : kPrintouts)
        threads::registerProcedure(QLatin1String(name), threads::NumberedProcedure(printout));
}

}  // namespace kv
