#pragma once
// The procedure of an editor: on the caller's thread it clears the editor's
// history record the first time, loads the window with its entries bound,
// runs the window manager with its toolbar, toolbar target and resizer, and
// leaves the answer in GLOBALRESPONSE for the register.
#include "app/thread_globals.h"
#include "frame/standard_resizer.h"
#include "platform/form/toolbar_update.h"
#include "platform/window/toolbar.h"
#include "platform/window/window.h"
#include "register/editor_records.h"

namespace kv {

// Manager: the editor's window manager, made from (window, the thread's
// tables, toolbar, toolbar target, resizer).
template <class Manager>
void runEditor(const QString& procedure, RecordBuffer& history, const window::Binder& binder) {
    ThreadTables& tables = threadTables();
    clearHistoryOnFirstRun<Manager>(history);
    window::Window QUICKWINDOW(procedure, binder);
    window::TOOLBARCLASS TOOLBAR;
    window::TOOLBARUPDATECLASS TOOLBARFORM;
    StandardResizer RESIZER(QUICKWINDOW);
    Manager THISWINDOW(QUICKWINDOW, tables, TOOLBAR, TOOLBARFORM, RESIZER);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
