#include "frame/zast.h"

#include "frame/plain_window.h"
#include "globals/thread_globals.h"
#include "platform/window/keycodes.h"

namespace kv {
namespace {

using namespace kv::window;

class ZastWindowManager : public PlainWindowManager {
public:
    ZastWindowManager(Window& window, TOOLBARCLASS& toolbar)
        : PlainWindowManager(window, toolbar, QStringLiteral("Zast")) {}

    // A click anywhere in the window, of any of the three kinds, closes it.
    void SETALERTS() override {
        WINDOW().setPropAt(0, PROP_Alrt, 255, MouseLeft);
        WINDOW().setPropAt(0, PROP_Alrt, 254, MouseLeft2);
        WINDOW().setPropAt(0, PROP_Alrt, 253, MouseRight);
        PlainWindowManager::SETALERTS();
    }

    int TAKEWINDOWEVENT() override {
        const int level = PlainWindowManager::TAKEWINDOWEVENT();
        const int key = KEYCODE();
        if (EVENT() == EVENT_AlertKey && (key == MouseLeft || key == MouseLeft2 || key == MouseRight))
            POST(EVENT_CloseWindow);
        if (EVENT() == EVENT_LoseFocus) POST(EVENT_CloseWindow);
        return level;
    }
};

}  // namespace

void Zast() {
    Window WINDOW(QStringLiteral("Zast"));
    // Over the frame, and so is a message it raises as it closes (a click
    // into the frame closes it): neither can end up behind the frame.
    WINDOW.belongToFrame();
    TOOLBARCLASS TOOLBAR;
    ZastWindowManager THISWINDOW(WINDOW, TOOLBAR);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
