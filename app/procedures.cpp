#include "app/procedures.h"

#include "frame/placeholder_window.h"
#include "frame/procedures.h"
#include "frame/zast.h"
#include "print/certificate_printouts.h"
#include "register/browse_forma1.h"

namespace kv {

void registerProgramProcedures() {
    registerProcedure(QStringLiteral("Zast"), &Zast);
    registerProcedure(QStringLiteral("BrowseForma_1"), &BrowseForma_1);
    // The period window of the report is not built yet: it opens as an
    // empty window of its name and closes again.
    registerProcedure(QStringLiteral("Rep_data"), placeholderProcedure(QStringLiteral("Rep_data")));
    registerCertificatePrintouts();
}

}  // namespace kv
