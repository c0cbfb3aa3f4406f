#pragma once
// What every window procedure of the program does around its own steps:
// INIT begins by naming the procedure to the thread's error manager, taking
// the request, running the framework's INIT and binding the thread's
// VCRREQUEST and GLOBALERRORS; KILL ends by closing the procedure's files,
// keeping the window's place in the INI file under the procedure's name and
// removing the name again; TAKESELECTED runs the focus highlighting first.
//
// Manager is the framework's manager the procedure's window needs: the plain
// WINDOWMANAGER, or one derived from it (a report's REPORTMANAGER).
#include "frame/focus_highlight.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/window/placement.h"
#include "platform/window/window_manager.h"

#include <QString>

namespace kv {

template <class Manager>
class ProcedureManager : public Manager {
public:
    ProcedureManager(window::Window& window, const QString& procedureName)
        : Manager(window), procedureName_(procedureName) {}

    // Pushes the procedure's name, REQUEST := GLOBALREQUEST, then the
    // Manager's INIT; when that answers LEVEL_GoOn, binds VCRREQUEST and
    // ERRORS to the thread's and clears GLOBALREQUEST and GLOBALRESPONSE.
    // Answers the Manager's level; a derived INIT goes on only on 0.
    int INIT() override {
        GLOBALERRORS().SETPROCEDURENAME(procedureName_);
        this->REQUEST = GLOBALREQUEST();
        const int level = Manager::INIT();
        if (level != window::LEVEL_GoOn) return level;
        this->VCRREQUEST = &kv::VCRREQUEST();
        this->ERRORS = &GLOBALERRORS();
        GLOBALREQUEST() = 0;
        GLOBALRESPONSE() = 0;
        return level;
    }

    // The Manager's KILL (its level answered at once when not 0), then
    // closeFiles(), the window's place saved when it was OPENED, and the
    // procedure's name removed.
    int KILL() override {
        const int level = Manager::KILL();
        if (level != window::LEVEL_GoOn) return level;
        closeFiles();
        if (this->OPENED) window::UPDATE(INIMGR(), procedureName_, this->WINDOW());
        GLOBALERRORS().SETPROCEDURENAME();
        return level;
    }

    // The focus highlighting, then the Manager's TAKESELECTED.
    int TAKESELECTED() override {
        highlight_.TAKESELECTED(this->WINDOW(), window::FIELD());
        return Manager::TAKESELECTED();
    }

protected:
    // Closes the tables the procedure opened (when FILESOPENED); nothing here.
    virtual void closeFiles() {}
    const QString& procedureName() const { return procedureName_; }

private:
    QString procedureName_;
    FocusHighlightClass highlight_;  // SCFIELD, SCSTYLE, SCCOLOR of this window
};

using ProcedureWindowManager = ProcedureManager<window::WINDOWMANAGER>;

}  // namespace kv
