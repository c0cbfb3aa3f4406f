#include "frame/placeholder_window.h"

#include "frame/procedure_window.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/window/placement.h"
#include "platform/window/toolbar.h"

namespace kv {
namespace {

using namespace kv::window;

WindowLayout emptyLayout(const QString& name) {
    WindowLayout layout;
    layout.procedure = name;
    layout.caption = name;
    layout.width = 228;
    layout.height = 120;
    layout.font.name = QStringLiteral("Arial CYR");
    layout.font.pointSize = 8;
    layout.kind = WindowKind::Window;
    layout.resizable = true;
    layout.icon = QStringLiteral("app");
    return layout;
}

class PlaceholderManager : public ProcedureWindowManager {
public:
    PlaceholderManager(Window& window, TOOLBARCLASS& toolbar)
        : ProcedureWindowManager(window, window.procedure()), toolbar_(toolbar) {}

    int INIT() override {
        const int level = ProcedureWindowManager::INIT();
        if (level != LEVEL_GoOn) return level;
        ADDITEM(toolbar_);
        WINDOW().OPEN();
        OPENED = true;
        FETCH(INIMGR(), procedureName(), WINDOW());
        SETALERTS();
        return level;
    }

private:
    TOOLBARCLASS& toolbar_;
};

}  // namespace

threads::Procedure placeholderProcedure(const QString& procedureName) {
    return [procedureName] {
        Window window(emptyLayout(procedureName), {});
        TOOLBARCLASS toolbar;
        PlaceholderManager manager(window, toolbar);
        GLOBALRESPONSE() = quint8(manager.RUN());
    };
}

}  // namespace kv
