/*
 * Implements the shared INIT, KILL and TAKESELECTED steps around WINDOWMANAGER for every procedure
 * window.
 */
#include "frame/procedure_window.h"

#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/window/placement.h"

namespace kv {

using namespace kv::window;

ProcedureWindowManager::ProcedureWindowManager(Window& window, const QString& procedureName)
    : WINDOWMANAGER(window), procedureName_(procedureName) {}

int ProcedureWindowManager::INIT() {
    GLOBALERRORS().SETPROCEDURENAME(procedureName_);
    // REQUEST is taken before the base INIT, while GLOBALREQUEST still holds the caller's request;
    // the global is cleared only after a successful INIT.
    REQUEST = GLOBALREQUEST();
    const int level = WINDOWMANAGER::INIT();
    if (level != LEVEL_GoOn) return level;
    VCRREQUEST = &kv::VCRREQUEST();
    ERRORS = &GLOBALERRORS();
    GLOBALREQUEST() = 0;
    GLOBALRESPONSE() = 0;
    return level;
}

int ProcedureWindowManager::KILL() {
    const int level = WINDOWMANAGER::KILL();
    if (level != LEVEL_GoOn) return level;
    // The files are closed, and the placement saved, before the procedure's name is removed from
    // the thread's error manager.
    closeFiles();
    if (OPENED) UPDATE(INIMGR(), procedureName_, WINDOW());
    GLOBALERRORS().SETPROCEDURENAME();
    return level;
}

int ProcedureWindowManager::TAKESELECTED() {
    // The highlight moves before the framework handles the selection.
    highlight_.TAKESELECTED(WINDOW(), FIELD());
    return WINDOWMANAGER::TAKESELECTED();
}

}  // namespace kv
