#pragma once
// What every window procedure of the program does around its own steps:
// INIT begins by naming the procedure to the thread's error manager, taking
// the request, running the framework's INIT and binding the thread's
// VCRREQUEST and GLOBALERRORS; KILL ends by closing the procedure's files,
// keeping the window's place in the INI file under the procedure's name and
// removing the name again; TAKESELECTED runs the focus highlighting first.
#include "frame/focus_highlight.h"
#include "platform/window/window_manager.h"

#include <QString>

namespace kv {

class ProcedureWindowManager : public window::WINDOWMANAGER {
public:
    ProcedureWindowManager(window::Window& window, const QString& procedureName);

    // Pushes the procedure's name, REQUEST := GLOBALREQUEST, then
    // WINDOWMANAGER::INIT; when that answers LEVEL_GoOn, binds VCRREQUEST and
    // ERRORS to the thread's and clears GLOBALREQUEST and GLOBALRESPONSE.
    // Answers WINDOWMANAGER::INIT's level; a derived INIT goes on only on 0.
    int INIT() override;
    // WINDOWMANAGER::KILL (its level answered at once when not 0), then
    // closeFiles(), the window's place saved when it was OPENED, and the
    // procedure's name removed.
    int KILL() override;
    // The focus highlighting, then WINDOWMANAGER::TAKESELECTED.
    int TAKESELECTED() override;

protected:
    // Closes the tables the procedure opened (when FILESOPENED); nothing here.
    virtual void closeFiles() {}
    const QString& procedureName() const { return procedureName_; }

private:
    QString procedureName_;
    FocusHighlightClass highlight_;  // SCFIELD, SCSTYLE, SCCOLOR of this window
};

}  // namespace kv
