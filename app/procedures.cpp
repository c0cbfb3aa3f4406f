#include "app/procedures.h"

#include "frame/placeholder_window.h"
#include "frame/procedures.h"
#include "frame/zast.h"

namespace kv {

void registerProgramProcedures() {
    registerProcedure(QStringLiteral("Zast"), &Zast);
    // The register and the period window are not built yet: each opens as
    // an empty child window of its name and closes again.
    registerProcedure(QStringLiteral("BrowseForma_1"), placeholderProcedure(QStringLiteral("BrowseForma_1")));
    registerProcedure(QStringLiteral("Rep_data"), placeholderProcedure(QStringLiteral("Rep_data")));
}

}  // namespace kv
