#include "frame/zast.h"

#include "frame/procedure_window.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/window/keycodes.h"
#include "platform/window/placement.h"
#include "platform/window/toolbar.h"

namespace kv {
namespace {

using namespace kv::window;

class ZastWindowManager : public ProcedureWindowManager {
public:
    ZastWindowManager(Window& window, TOOLBARCLASS& toolbar)
        : ProcedureWindowManager(window, QStringLiteral("Zast")), WINDOW(window), TOOLBAR(toolbar) {}

    int INIT() override {
        const int level = ProcedureWindowManager::INIT();
        if (level != LEVEL_GoOn) return level;
        ADDITEM(TOOLBAR);
        WINDOW.OPEN();
        OPENED = true;
        FETCH(INIMGR(), procedureName(), WINDOW);
        WINDOW.setPropAt(0, PROP_Alrt, 255, MouseLeft);
        WINDOW.setPropAt(0, PROP_Alrt, 254, MouseLeft2);
        WINDOW.setPropAt(0, PROP_Alrt, 253, MouseRight);
        SETALERTS();
        return level;
    }

    int TAKEWINDOWEVENT() override {
        const int level = ProcedureWindowManager::TAKEWINDOWEVENT();
        const int key = KEYCODE();
        if (EVENT() == EVENT_AlertKey && (key == MouseLeft || key == MouseLeft2 || key == MouseRight))
            POST(EVENT_CloseWindow);
        if (EVENT() == EVENT_LoseFocus) POST(EVENT_CloseWindow);
        return level;
    }

private:
    Window& WINDOW;
    TOOLBARCLASS& TOOLBAR;
};

}  // namespace

void Zast() {
    Window WINDOW(QStringLiteral("Zast"));
    TOOLBARCLASS TOOLBAR;
    ZastWindowManager THISWINDOW(WINDOW, TOOLBAR);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
