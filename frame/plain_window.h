#pragma once
// The manager of a window procedure that opens no table and whose window
// opens at once: INIT attaches the framework's toolbar (which leaves the
// frame's buttons disabled while the window is active, as there is nothing
// for them to act on), opens the window at the place the INI file keeps
// under the procedure's name, and lets every part alert its keys.
#include "frame/procedure_window.h"
#include "platform/window/toolbar.h"

namespace kv {

class PlainWindowManager : public ProcedureWindowManager {
public:
    // window and toolbar live in the procedure and outlive the manager.
    PlainWindowManager(window::Window& window, window::TOOLBARCLASS& toolbar, const QString& procedureName);

    int INIT() override;

private:
    window::TOOLBARCLASS& toolbar_;
};

}  // namespace kv
