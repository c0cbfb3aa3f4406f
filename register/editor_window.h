#pragma once
// What the two editors share: the window manager that configures the update
// form in its order (history, update file, cancel button, tables, priming),
// view mode, the window's place in the INI file and the focus highlighting;
// and the procedure that runs an editor for the register and leaves its
// answer in GLOBALRESPONSE.
#include "frame/focus_highlight.h"
#include "frame/standard_resizer.h"
#include "globals/thread_globals.h"
#include "platform/form/toolbar_update.h"
#include "platform/form/update_form.h"
#include "platform/window/toolbar.h"
#include "platform/window/window.h"
#include "register/editor_records.h"

namespace kv {

// An editor's own settings of the form.
struct EditorSettings {
    QString procedure;   // for the error manager and the INI section
    int firstField = 0;  // selected when the window opens and after a failed save
    int ok = 0, cancel = 0, help = 0;
    int resizeStrategy = 0;  // the resizer's application strategy
};

class EditorWindowManager : public window::UpdateFormManager {
public:
    // Not owned: all live in the editor's procedure; record, history and
    // relation are the thread's.
    EditorWindowManager(window::Window& window, const EditorSettings& settings, RecordBuffer& record,
                        RecordBuffer& history, store::RELATIONMANAGER& relation, window::TOOLBARCLASS& toolbar,
                        window::TOOLBARUPDATECLASS& toolbarForm, StandardResizer& resizer);

    using UpdateFormManager::RUN;
    // The form's answer; RESPONSE_Cancelled in view mode, which saves nothing.
    int RUN() override;
    int INIT() override;
    int KILL() override;
    // In view mode OK only closes the window.
    int TAKEACCEPTED() override;
    // The focus highlighting first, as in every window.
    int TAKESELECTED() override;

protected:
    bool viewMode() const { return REQUEST == window::REQUEST_View && BATCHPROCESSING == 0; }
    RecordBuffer& record() const { return record_; }
    // Makes every entry read-only once the window is open in view mode.
    virtual void enterViewMode();
    // Sets the resizer up before it is attached to the window.
    virtual void setUpResizer();

    StandardResizer& RESIZER;

private:
    EditorSettings settings_;
    RecordBuffer& record_;
    RecordBuffer& history_;
    store::RELATIONMANAGER& relation_;
    window::TOOLBARCLASS& TOOLBAR;
    window::TOOLBARUPDATECLASS& TOOLBARFORM;
    FocusHighlightClass highlight_;
};

// Runs the editor Manager on the caller's thread: clears its history record
// the first time, loads the window with its entries bound, runs the window
// manager and leaves the answer in GLOBALRESPONSE. Manager is made from
// (window, the thread's tables, toolbar, toolbar target, resizer).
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
