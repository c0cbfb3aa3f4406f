/*
 * Gives windows without tables a common INIT. Once the procedure-level setup succeeds, it adds the
 * toolbar, opens the window, marks it OPENED so that KILL saves its placement, restores that
 * placement and sets the alerts.
 */
#include "frame/plain_window.h"

#include "globals/program_globals.h"
#include "platform/window/placement.h"

namespace kv {

using namespace kv::window;

PlainWindowManager::PlainWindowManager(Window& window, TOOLBARCLASS& toolbar, const QString& procedureName)
    : ProcedureWindowManager(window, procedureName), toolbar_(toolbar) {}

int PlainWindowManager::INIT() {
    const int level = ProcedureWindowManager::INIT();
    if (level != LEVEL_GoOn) return level;
    ADDITEM(toolbar_);
    WINDOW().OPEN();
    OPENED = true;
    FETCH(INIMGR(), procedureName(), WINDOW());
    SETALERTS();
    return level;
}

}  // namespace kv
