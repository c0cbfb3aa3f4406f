/*
 * Runs an update form from start to close. PRIMEUPDATE readies the record for the request and
 * snapshots each update file's buffer, TAKECOMPLETED writes an insert or a change, and
 * TAKECLOSEEVENT asks before dropping edits. Whether a change is written rests on comparing each
 * buffer with its snapshot, so the snapshot must be taken after priming. closingAfterSave_ carries
 * a save over to the close event that follows it, so that a toolbar move survives in VCRREQUEST.
 */
#include "platform/form/update_form.h"

#include "platform/errors/error_class.h"
#include "platform/window/toolbar.h"

#include <QCursor>
#include <QGuiApplication>

namespace kv::window {

using errors::Msg;
using store::Outcome;

UpdateFormManager::UpdateFormManager(Window& window) : WINDOWMANAGER(window) {}

int UpdateFormManager::INIT() {
    const int level = WINDOWMANAGER::INIT();
    // Every action starts as close and cancel as initial. A caller that wants otherwise sets them
    // after INIT.
    insertAction = changeAction = deleteAction = ACTION_Close;
    cancelAction = CANCEL_Initial;
    return level;
}

int UpdateFormManager::KILL() {
    const int level = WINDOWMANAGER::KILL();
    // Snapshots are cleared only when the base KILL lets the kill go on.
    if (level != LEVEL_GoOn) return level;
    for (auto& [file, snapshot] : updateFiles_) snapshot.clear();
    return level;
}

int UpdateFormManager::TAKEACCEPTED() {
    // Closing through OK clears VCRREQUEST, so only a toolbar press sends the caller on to another
    // record.
    if (OKCONTROL != 0 && ACCEPTED() == OKCONTROL && VCRREQUEST) *VCRREQUEST = 0;
    return WINDOWMANAGER::TAKEACCEPTED();
}

int UpdateFormManager::PRIMEUPDATE() {
    PRIMARY->SAVE();
    switch (REQUEST) {
    case REQUEST_Insert:
        RESPONSE = RESPONSE_Completed;
        PRIMEFIELDS();
        // PRIMEFIELDS may cancel by setting RESPONSE. Otherwise RESPONSE goes back to cancelled,
        // so the form counts as cancelled unless a later save completes it.
        if (RESPONSE == RESPONSE_Cancelled) return LEVEL_End;
        RESPONSE = RESPONSE_Cancelled;
        break;
    case REQUEST_Delete:
        // A delete is written at once, with no form step. It completes only when deleteAction is
        // close and DELETE(true) returns Done.
        RESPONSE = deleteAction == ACTION_Close && PRIMARY->DELETE(true) == Outcome::Done ? RESPONSE_Completed
                                                                                          : RESPONSE_Cancelled;
        return LEVEL_End;
    default: break;
    }
    takeSnapshot();
    return LEVEL_GoOn;
}

void UpdateFormManager::takeSnapshot() {
    for (auto& [file, snapshot] : updateFiles_) snapshot = file->bufferBytes();
}

bool UpdateFormManager::changed() const {
    for (const auto& [file, snapshot] : updateFiles_)
        if (!snapshot.isEmpty() && file->bufferBytes() != snapshot) return true;
    return false;
}

int UpdateFormManager::TAKECOMPLETED() {
    SAVEHISTORY();
    if (REQUEST == REQUEST_Insert) INSERTACTION();
    else if (REQUEST == REQUEST_Change) CHANGEACTION();
    return LEVEL_GoOn;
}

void UpdateFormManager::SAVEHISTORY() { history_.save(); }

void UpdateFormManager::INSERTACTION() {
    if (PRIMARY->file().INSERT() != Outcome::Done) {
        WINDOW().SELECT(FIRSTFIELD);
        return;
    }
    if (insertAction == ACTION_Close) {
        closingAfterSave_ = true;
        SETRESPONSE(RESPONSE_Completed);
    }
}

void UpdateFormManager::CHANGEACTION() {
    for (;;) {
        // Each try starts as cancelled, so a failed try leaves the form uncompleted.
        RESPONSE = RESPONSE_Cancelled;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        const bool writes = changed();
        // An unchanged record is not written but is treated as done.
        const Outcome outcome = writes ? PRIMARY->UPDATE(HISTORYKEY != 0) : Outcome::Done;
        QGuiApplication::restoreOverrideCursor();

        if (outcome == Outcome::Done) {
            // Moving on from an unchanged record by the toolbar is no completion.
            if (writes || !VCRREQUEST || *VCRREQUEST == 0) RESPONSE = RESPONSE_Completed;
            if (changeAction == ACTION_Close) closeAfterSave();
            return;
        }
        // Another station's change: PRIMARY has loaded the stored record and said so.
        const unsigned answer = outcome == Outcome::Conflict ? errors::BUTTON_CANCEL : ERRORS->THROW(Msg::RetrySave);
        if (answer == errors::BUTTON_YES) continue;
        if (answer == errors::BUTTON_NO) {
            WINDOW().post(EVENT_CloseWindow, 0, KEYCODE());
        } else {
            RESET(true);
            WINDOW().SELECT(FIRSTFIELD);
        }
        return;
    }
}

void UpdateFormManager::closeAfterSave() {
    closingAfterSave_ = true;
    WINDOW().post(EVENT_CloseWindow, 0, KEYCODE());
}

int UpdateFormManager::TAKECLOSEEVENT() {
    // The flag is read and cleared in one step, so it affects this close event only.
    const bool afterSave = std::exchange(closingAfterSave_, false);
    if (RESPONSE != RESPONSE_Completed && cancelAction != CANCEL_Close &&
        (REQUEST == REQUEST_Insert || REQUEST == REQUEST_Change)) {
        // What is typed but not yet confirmed counts as a change too.
        WINDOW().UPDATE();
        if (changed() && ERRORS->THROW(Msg::ConfirmCancel) != errors::BUTTON_YES) {
            WINDOW().SELECT(FIRSTFIELD);
            return LEVEL_Done;
        }
    }
    // A cancelled original insert calls CANCELAUTOINC, and any outcome but Done keeps the window
    // open.
    if (ORIGINALREQUEST == REQUEST_Insert && RESPONSE == RESPONSE_Cancelled && PRIMARY &&
        PRIMARY->CANCELAUTOINC() != Outcome::Done)
        return LEVEL_Done;
    // Only a save started from the toolbar sends the caller on to another record.
    if (!afterSave && VCRREQUEST) *VCRREQUEST = 0;
    return LEVEL_GoOn;
}

void UpdateFormManager::RESTOREFIELD(int control) {
    if (!history_.has(control)) return;
    Window& window = WINDOW();
    // A recalled value never overwrites what the user may not change.
    if (window.prop(control, PROP_ReadOnly) != 0 || window.prop(control, PROP_Disable) != 0) return;
    history_.restore(control);
    window.DISPLAY(control);
}

void UpdateFormManager::SETALERTS() {
    if (HISTORYKEY != 0)
        for (int control : history_.controls()) WINDOW().setPropAt(control, PROP_Alrt, 255, HISTORYKEY);
    WINDOWMANAGER::SETALERTS();
}

void UpdateFormManager::ADDHISTORYFILE(const FormRecord& record, char* history) { history_.addFile(record, history); }

void UpdateFormManager::ADDHISTORYFIELD(int control, int field) { history_.addField(control, field); }

// The snapshot stays empty until PRIMEUPDATE, so the file never counts as changed before then.
void UpdateFormManager::ADDUPDATEFILE(store::FileManager& file) { updateFiles_.emplace_back(&file, QByteArray()); }

void UpdateFormManager::ADDITEM(TOOLBARUPDATECLASS& toolbarForm) {
    toolbarForm.INIT(WINDOW(), ORIGINALREQUEST, HISTORYKEY != 0);
    // Without a toolbar, the target is initialised but not attached.
    if (TOOLBARCLASS* bar = toolbar()) {
        bar->ADDTARGET(toolbarForm);
        bar->DISPLAYBUTTONS();
    }
}

}  // namespace kv::window
