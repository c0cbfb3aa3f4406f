#include "register/update_anim.h"

#include "app/program_globals.h"
#include "app/thread_globals.h"
#include "data/table_layouts.h"
#include "frame/focus_highlight.h"
#include "frame/standard_resizer.h"
#include "platform/form/update_form.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/keycodes.h"
#include "platform/window/placement.h"
#include "platform/window/toolbar.h"
#include "register/editor_procedure.h"

#include <array>
#include <utility>

namespace kv {
namespace {

using namespace kv::window;

QString procedureName() { return QStringLiteral("UpdateAnim"); }

// The window's controls, by number.
namespace control {
constexpr int NFORM = 4, NPP = 5, KICHKA = 6, INVENT = 7;
constexpr int POL = 14, PORODA = 15, VOSRAST = 16, PRIM = 17;
constexpr int OK = 22, CANCEL = 23, HELP = 24;
}  // namespace control

// Every entry with the field of ANI_RECORD it shows, in control order.
constexpr std::array<std::pair<int, int>, 8> kEntries{{
    {control::NFORM, ANI_NFORM},
    {control::NPP, ANI_NPP},
    {control::KICHKA, ANI_KICHKA},
    {control::INVENT, ANI_INVENT},
    {control::POL, ANI_POL},
    {control::PORODA, ANI_PORODA},
    {control::VOSRAST, ANI_VOSRAST},
    {control::PRIM, ANI_PRIM},
}};

class UpdateAnimManager : public UpdateFormManager {
public:
    // Not owned: all live in the procedure UpdateAnim, tables on its thread.
    UpdateAnimManager(Window& window, ThreadTables& tables, TOOLBARCLASS& toolbar, TOOLBARUPDATECLASS& toolbarForm,
                      StandardResizer& resizer)
        : UpdateFormManager(window), tables_(tables), TOOLBAR(toolbar), TOOLBARFORM(toolbarForm), RESIZER(resizer) {}

    using UpdateFormManager::RUN;

    int RUN() override {
        const int response = UpdateFormManager::RUN();
        return REQUEST == REQUEST_View ? RESPONSE_Cancelled : response;
    }

    int INIT() override {
        GLOBALERRORS().SETPROCEDURENAME(procedureName());
        REQUEST = GLOBALREQUEST();
        const int level = UpdateFormManager::INIT();
        if (level != LEVEL_GoOn) return level;
        FIRSTFIELD = control::NFORM;
        VCRREQUEST = &kv::VCRREQUEST();
        ERRORS = &GLOBALERRORS();
        GLOBALREQUEST() = 0;
        GLOBALRESPONSE() = 0;
        ADDITEM(TOOLBAR);
        HISTORYKEY = CtrlH;
        ADDHISTORYFILE(formRecordOf(tables_.ANI_RECORD), recordStart(tables_.HISTORY_ANI_RECORD));
        for (const auto& [entry, field] : kEntries) ADDHISTORYFIELD(entry, field);
        ADDUPDATEFILE(*tables_.ACCESS_ANIM);
        ADDITEM(control::CANCEL, RESPONSE_Cancelled);
        tables_.RELATE_ANIM->OPEN();
        FILESOPENED = true;
        PRIMARY = tables_.RELATE_ANIM;
        if (viewMode()) {
            insertAction = changeAction = deleteAction = ACTION_None;
            cancelAction = CANCEL_Close;
        } else {
            changeAction = ACTION_Close;
            cancelAction = CANCEL_Ask;
            OKCONTROL = control::OK;
            if (PRIMEUPDATE() != LEVEL_GoOn) return LEVEL_Done;
        }
        WINDOW().OPEN();
        OPENED = true;
        if (viewMode())
            for (const auto& [entry, field] : kEntries) WINDOW().setProp(entry, PROP_ReadOnly, 1);
        RESIZER.INIT(0, true, false);
        ADDITEM(RESIZER);
        FETCH(INIMGR(), procedureName(), WINDOW());
        RESIZER.RESIZE();
        RESIZER.RESET();
        TOOLBARFORM.HELPBUTTON = control::HELP;
        ADDITEM(TOOLBARFORM);
        SETALERTS();
        return level;
    }

    int KILL() override {
        const int level = UpdateFormManager::KILL();
        if (level != LEVEL_GoOn) return level;
        if (FILESOPENED) tables_.RELATE_ANIM->CLOSE();
        if (OPENED) UPDATE(INIMGR(), procedureName(), WINDOW());
        GLOBALERRORS().SETPROCEDURENAME();
        return level;
    }

    int TAKEACCEPTED() override {
        const int level = UpdateFormManager::TAKEACCEPTED();
        if (ACCEPTED() == control::OK && viewMode()) WINDOW().post(EVENT_CloseWindow, 0, KEYCODE());
        return level;
    }

    int TAKESELECTED() override {
        highlight_.TAKESELECTED(WINDOW(), FIELD());
        return UpdateFormManager::TAKESELECTED();
    }

private:
    bool viewMode() const { return REQUEST == REQUEST_View && BATCHPROCESSING == 0; }

    ThreadTables& tables_;
    TOOLBARCLASS& TOOLBAR;
    TOOLBARUPDATECLASS& TOOLBARFORM;
    StandardResizer& RESIZER;
    FocusHighlightClass highlight_;
};

}  // namespace

void UpdateAnim() {
    ThreadTables& tables = threadTables();
    runEditor<UpdateAnimManager>(procedureName(), tables.HISTORY_ANI_RECORD, recordBinder(tables.ANI_RECORD));
}

}  // namespace kv
