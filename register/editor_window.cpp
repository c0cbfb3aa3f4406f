/*
 * Runs the update form shared by the two editors. INIT takes the register's request, clears
 * GLOBALREQUEST and GLOBALRESPONSE, and sets the form up step by step before it opens the window.
 * KILL undoes only what INIT reached, as the FILESOPENED and OPENED flags record it. In view mode
 * every action is turned off and every entry is read-only.
 */
#include "register/editor_window.h"

#include "data/thread_tables.h"
#include "globals/program_globals.h"
#include "platform/window/keycodes.h"
#include "platform/window/placement.h"

namespace kv {

using namespace kv::window;

EditorWindowManager::EditorWindowManager(Window& window, const EditorSettings& settings, RecordBuffer& record,
                                         RecordBuffer& history, store::RELATIONMANAGER& relation,
                                         TOOLBARCLASS& toolbar, TOOLBARUPDATECLASS& toolbarForm,
                                         StandardResizer& resizer)
    : UpdateFormManager(window),
      RESIZER(resizer),
      settings_(settings),
      record_(record),
      history_(history),
      relation_(relation),
      TOOLBAR(toolbar),
      TOOLBARFORM(toolbarForm) {}

int EditorWindowManager::RUN() {
    const int response = UpdateFormManager::RUN();
    // In view mode the base form's answer is replaced, so the register sees a cancel even after
    // OK.
    return viewMode() ? RESPONSE_Cancelled : response;
}

int EditorWindowManager::INIT() {
    GLOBALERRORS().SETPROCEDURENAME(settings_.procedure);
    // This is copied before GLOBALREQUEST is zeroed below, because viewMode reads REQUEST for the
    // rest of the form's life.
    REQUEST = GLOBALREQUEST();
    const int level = UpdateFormManager::INIT();
    if (level != LEVEL_GoOn) return level;
    FIRSTFIELD = settings_.firstField;
    VCRREQUEST = &kv::VCRREQUEST();
    ERRORS = &GLOBALERRORS();
    GLOBALREQUEST() = 0;
    GLOBALRESPONSE() = 0;
    ADDITEM(TOOLBAR);
    HISTORYKEY = CtrlH;
    // The history file covers the whole record, and its saved copy lives in history_'s bytes;
    // Ctrl+H recalls it.
    ADDHISTORYFILE(formRecordOf(record_), recordStart(history_));
    // Every control bound to a field of the record, in control order.
    for (const ControlLayout& c : WINDOW().layout().controls)
        if (const FieldDef* field = record_.layout().field(c.use)) ADDHISTORYFIELD(c.number, field->number);
    ADDUPDATEFILE(relation_.file());
    ADDITEM(settings_.cancel, RESPONSE_Cancelled);
    relation_.OPEN();
    // Set right after opening, so that KILL still closes the relation when priming fails.
    FILESOPENED = true;
    PRIMARY = &relation_;
    if (viewMode()) {
        insertAction = changeAction = deleteAction = ACTION_None;
        cancelAction = CANCEL_Close;
    } else {
        changeAction = ACTION_Close;
        cancelAction = CANCEL_Ask;
        OKCONTROL = settings_.ok;
        // When priming fails the form ends before the window opens, so OPENED stays false and KILL
        // does not save the window's place.
        if (PRIMEUPDATE() != LEVEL_GoOn) return LEVEL_Done;
    }
    WINDOW().OPEN();
    OPENED = true;
    if (viewMode()) enterViewMode();
    setUpResizer();
    ADDITEM(RESIZER);
    // The place saved under the procedure's INI section is fetched only once the resizer is
    // attached, and RESIZE and RESET then run on that place.
    FETCH(INIMGR(), settings_.procedure, WINDOW());
    RESIZER.RESIZE();
    RESIZER.RESET();
    TOOLBARFORM.HELPBUTTON = settings_.help;
    ADDITEM(TOOLBARFORM);
    SETALERTS();
    return level;
}

int EditorWindowManager::KILL() {
    const int level = UpdateFormManager::KILL();
    if (level != LEVEL_GoOn) return level;
    if (FILESOPENED) relation_.CLOSE();
    if (OPENED) UPDATE(INIMGR(), settings_.procedure, WINDOW());
    GLOBALERRORS().SETPROCEDURENAME();
    return level;
}

int EditorWindowManager::TAKEACCEPTED() {
    const int level = UpdateFormManager::TAKEACCEPTED();
    // Posting a close event lets OK end a view-mode window, which saves nothing.
    if (ACCEPTED() == settings_.ok && viewMode()) WINDOW().post(EVENT_CloseWindow, 0, KEYCODE());
    return level;
}

int EditorWindowManager::TAKESELECTED() {
    highlight_.TAKESELECTED(WINDOW(), FIELD());
    return UpdateFormManager::TAKESELECTED();
}

void EditorWindowManager::enterViewMode() {
    for (const ControlLayout& c : WINDOW().layout().controls)
        if (c.type == TYPE_Entry) WINDOW().setProp(c.number, PROP_ReadOnly, 1);
}

void EditorWindowManager::setUpResizer() { RESIZER.INIT(settings_.resizeStrategy, true, false); }

}  // namespace kv
