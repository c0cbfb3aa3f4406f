#include "register/update_anim.h"

#include "globals/thread_globals.h"
#include "register/editor_window.h"

namespace kv {
namespace {

using namespace kv::window;

// The window's controls, by number; the eight entries are bound to the
// fields of ANI_RECORD by the layout.
namespace control {
constexpr int NFORM = 4;
constexpr int OK = 22, CANCEL = 23, HELP = 24;
}  // namespace control

const EditorSettings kSettings{QStringLiteral("UpdateAnim"), control::NFORM, control::OK, control::CANCEL,
                               control::HELP, 0};

class UpdateAnimManager : public EditorWindowManager {
public:
    // Not owned: all live in the procedure UpdateAnim, tables on its thread.
    UpdateAnimManager(Window& window, ThreadTables& tables, TOOLBARCLASS& toolbar, TOOLBARUPDATECLASS& toolbarForm,
                      StandardResizer& resizer)
        : EditorWindowManager(window, kSettings, tables.ANI_RECORD, tables.HISTORY_ANI_RECORD, *tables.RELATE_ANIM,
                              toolbar, toolbarForm, resizer) {}
};

}  // namespace

void UpdateAnim() {
    ThreadTables& tables = threadTables();
    runEditor<UpdateAnimManager>(kSettings.procedure, tables.HISTORY_ANI_RECORD, recordBinder(tables.ANI_RECORD));
}

}  // namespace kv
