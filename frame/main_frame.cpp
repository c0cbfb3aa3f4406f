/*
 * Runs the application frame. Main builds the frame window, toolbar and resizer on its stack, runs
 * MainWindowManager over them until the frame closes, and stores the answer in GLOBALRESPONSE. The
 * manager opens the frame and restores its placement from the INI file. When the window opens, it
 * sets the Cyrillic character set and starts the splash. It turns menu choices into procedures
 * started by name on new logical threads, and forwards toolbar presses to the thread of the active
 * window.
 */
#include "frame/main_frame.h"

#include "frame/procedure_window.h"
#include "frame/standard_resizer.h"
#include "frame/zast.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/logical_thread.h"
#include "platform/threads/procedures.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/placement.h"
#include "platform/window/system_props.h"
#include "platform/window/toolbar.h"

namespace kv {
namespace {

using namespace kv::window;

// Menu items that start a window.
constexpr int FORMA1 = -10;
constexpr int ФОРМА1ОТЧЕТОВЫДАННЫХДОКУМЕНТАХ = -11;
constexpr int ПОМОЩЬОПРОГРАММЕ = -14;

// The stack size requested for each procedure started from the menus.
constexpr std::size_t kStartedStackBytes = 25000;
constexpr int kCyrillicCharSet = 204;

class MainWindowManager : public ProcedureWindowManager {
public:
    MainWindowManager(Window& frame, TOOLBARCLASS& toolbar, StandardResizer& resizer)
        : ProcedureWindowManager(frame, QStringLiteral("Main")), APPFRAME(frame), TOOLBAR(toolbar), RESIZER(resizer) {}

    // The toolbar is added before the frame opens. The resizer is set up only after OPEN, and the
    // saved placement is fetched before RESIZE and RESET.
    int INIT() override {
        const int level = ProcedureWindowManager::INIT();
        if (level != LEVEL_GoOn) return level;
        ADDITEM(TOOLBAR);
        APPFRAME.OPEN();
        // OPENED makes the base KILL save the frame's placement under "Main".
        OPENED = true;
        RESIZER.INIT(0, false, false);
        ADDITEM(RESIZER);
        FETCH(INIMGR(), procedureName(), APPFRAME);
        RESIZER.RESIZE();
        RESIZER.RESET();
        SETALERTS();
        return level;
    }

    int TAKEWINDOWEVENT() override {
        const int level = ProcedureWindowManager::TAKEWINDOWEVENT();
        if (EVENT() == EVENT_OpenWindow) {
            setSystemProp(PROP_CharSet, kCyrillicCharSet);
            // The splash runs on a logical thread of its own, so the frame's event loop keeps
            // going.
            threads::START(Zast, 0);
        }
        return level;
    }

    int TAKEACCEPTED() override {
        const int control = ACCEPTED();
        // Toolbar presses arrive on the frame's thread. When another thread's window is active,
        // the press is posted to that thread and handling ends here with LEVEL_Done.
        if (isToolbarButton(control)) {
            const int active = systemProp(PROP_Active);
            if (active != threads::currentThread().number()) {
                POST(EVENT_Accepted, control, active);
                return LEVEL_Done;
            }
        } else {
            // Each menu handler checks ACCEPTED() itself, so all of them can be called in turn;
            // the first three do nothing.
            MENU_MENUBAR();
            MENU_FILEMENU();
            MENU_EDITMENU();
            MENU_ФОРМА1();
            MENU_ПОМОЩЬ();
        }
        // Everything except a forwarded toolbar press ends in the base handling.
        return ProcedureWindowManager::TAKEACCEPTED();
    }

private:
    // The menu bar, "Файл" and "Редактировать" hold only standard actions.
    void MENU_MENUBAR() {}
    void MENU_FILEMENU() {}
    void MENU_EDITMENU() {}

    void MENU_ФОРМА1() {
        switch (ACCEPTED()) {
        case FORMA1: threads::startProcedure(QStringLiteral("BrowseForma_1"), kStartedStackBytes); break;
        case ФОРМА1ОТЧЕТОВЫДАННЫХДОКУМЕНТАХ: threads::startProcedure(QStringLiteral("Rep_data"), kStartedStackBytes); break;
        default: break;
        }
    }

    void MENU_ПОМОЩЬ() {
        if (ACCEPTED() == ПОМОЩЬОПРОГРАММЕ) threads::startProcedure(QStringLiteral("Zast"), kStartedStackBytes);
    }

    Window& APPFRAME;
    TOOLBARCLASS& TOOLBAR;
    StandardResizer& RESIZER;
};

}  // namespace

// The window, toolbar and resizer are declared before the manager that holds references to them,
// so they are destroyed after it.
void Main() {
    Window APPFRAME(QStringLiteral("Main"));
    TOOLBARCLASS TOOLBAR;
    StandardResizer RESIZER(APPFRAME);
    MainWindowManager THISWINDOW(APPFRAME, TOOLBAR, RESIZER);
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
