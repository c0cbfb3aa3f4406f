#pragma once
// The update form both editors share: a window manager that edits one record
// of one table for its caller's request.
//
// An editor's INIT configures it in this order: the procedure name and
// REQUEST; INIT; FIRSTFIELD, VCRREQUEST, ERRORS; ADDITEM(toolbar);
// HISTORYKEY, ADDHISTORYFILE, ADDHISTORYFIELD for each history control;
// ADDUPDATEFILE; ADDITEM(cancel button, RESPONSE_Cancelled); open the table
// through its relation manager and set PRIMARY; then either the view
// actions or changeAction, cancelAction, OKCONTROL and PRIMEUPDATE (a
// nonzero answer: INIT answers LEVEL_Done and the window never opens); open
// the window; the resizer; ADDITEM(TOOLBARUPDATECLASS); SETALERTS.
//
// What the form then does:
// - insert: OK (or a save button of the frame's toolbar) runs the accept-all
//   pass, copies the record into the history, adds it and closes with
//   RESPONSE_Completed; a failed insert leaves the window open;
// - change: the same, writing the record through PRIMARY only when it
//   differs from the snapshot taken when the form was primed; another
//   station's change shows the stored record and leaves the window open;
//   a failed write asks whether to try again;
// - delete: asks, deletes with the related records, and never opens;
// - Cancel or closing a changed record asks "Changes will be lost!";
// - the history key restores the focused control's field from the history.
// Every message comes from ERRORS and PRIMARY's error manager.
#include "platform/form/record_history.h"
#include "platform/form/toolbar_update.h"
#include "platform/store/relation_manager.h"
#include "platform/window/window_manager.h"

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv::window {

// insertAction, changeAction and deleteAction.
inline constexpr std::uint8_t ACTION_None = 1;   // view mode: nothing is saved or deleted
inline constexpr std::uint8_t ACTION_Close = 2;  // close after a successful save; a delete asks first
// cancelAction.
inline constexpr std::uint8_t CANCEL_Close = 0;    // close without asking
inline constexpr std::uint8_t CANCEL_Ask = 2;      // ask when the record changed
inline constexpr std::uint8_t CANCEL_Initial = 3;  // what INIT sets; it asks like CANCEL_Ask

class UpdateFormManager : public WINDOWMANAGER {
public:
    explicit UpdateFormManager(Window& window);

    // WINDOWMANAGER::INIT, then the insert, change and delete actions
    // ACTION_Close and the cancel action CANCEL_Initial.
    int INIT() override;
    // WINDOWMANAGER::KILL; the snapshot goes without being copied back.
    int KILL() override;
    // OK starts the completion as the user's own: a navigation request that
    // an earlier toolbar save left behind is dropped.
    int TAKEACCEPTED() override;
    // Copies the records into the history, then saves by REQUEST.
    int TAKECOMPLETED() override;
    // Asks "Changes will be lost!" when the record changed and the form was
    // not saved; LEVEL_Done keeps the window open.
    int TAKECLOSEEVENT() override;
    // The history key: the control's field from the history record, unless
    // the control is read-only or disabled.
    void RESTOREFIELD(int control) override;
    // Alerts HISTORYKEY on every history control, then the components'.
    void SETALERTS() override;

    // Primes the form for REQUEST; 0 lets the window open, LEVEL_End keeps
    // it closed (a delete, or an insert that PRIMEFIELDS cancelled).
    int PRIMEUPDATE();
    // Fills fields of a new record; may set RESPONSE to RESPONSE_Cancelled
    // to refuse the insert. The form's own does nothing.
    virtual void PRIMEFIELDS() {}
    // Adds the record buffer to PRIMARY's table.
    virtual void INSERTACTION();
    // Writes a changed record through PRIMARY.
    virtual void CHANGEACTION();
    void SAVEHISTORY();

    // Set-up. record and history: the thread's record buffer and its
    // history copy (see RecordHistory); file: the edited table's file
    // manager, whose record buffer the snapshot covers. Not owned.
    void ADDHISTORYFILE(const FormRecord& record, char* history);
    void ADDHISTORYFIELD(int control, int field);
    void ADDUPDATEFILE(store::FileManager& file);
    using WINDOWMANAGER::ADDITEM;
    // Makes the toolbar target the window's toolbar's current one and lets
    // it take the frame's toolbar; not owned.
    void ADDITEM(TOOLBARUPDATECLASS& toolbarForm);

    // Whether a record buffer differs from its snapshot; false before priming.
    bool changed() const;

    store::RELATIONMANAGER* PRIMARY = nullptr;  // the edited table's; not owned
    std::uint8_t insertAction = ACTION_Close;
    std::uint8_t changeAction = ACTION_Close;
    std::uint8_t deleteAction = ACTION_Close;
    std::uint8_t cancelAction = CANCEL_Initial;
    std::uint8_t BATCHPROCESSING = 0;

private:
    void takeSnapshot();
    // Closes after a save; the navigation request, if any, goes back with it.
    void closeAfterSave();

    RecordHistory history_;
    std::vector<std::pair<store::FileManager*, QByteArray>> updateFiles_;  // file (not owned), snapshot
    bool closingAfterSave_ = false;
};

}  // namespace kv::window
