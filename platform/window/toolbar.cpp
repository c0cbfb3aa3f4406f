#include "platform/window/toolbar.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/frame_host.h"
#include "platform/window/frame_toolbar.h"

namespace kv::window {
namespace {

// The toolbar manager whose target set the frame's buttons last; not owned.
const TOOLBARCLASS*& driver() {
    static const TOOLBARCLASS* instance = nullptr;
    return instance;
}

}  // namespace

void TOOLBARCLASS::INIT() { current_ = nullptr; }

void TOOLBARCLASS::ADDTARGET(ToolbarTarget& target) { current_ = &target; }

void TOOLBARCLASS::DISPLAYBUTTONS() {
    if (current_) {
        driver() = this;
        current_->TAKETOOLBAR();
        return;
    }
    // A child window with nothing for the buttons to act on: none of them
    // may stay enabled for the window that was active before.
    Window* frame = frame_host::frame();
    if (frame && frame->thread() != threads::currentThread().number() && driver() != this) {
        FrameToolbar::disableAll();
        driver() = this;
    }
}

void TOOLBARCLASS::TAKETOOLBAREVENT(int button, WINDOWMANAGER& manager) {
    if (current_) current_->TAKETOOLBAREVENT(button, manager);
}

int TOOLBARCLASS::TAKEEVENT() {
    if (EVENT() == EVENT_GainFocus || EVENT() == EVENT_OpenWindow) DISPLAYBUTTONS();
    return LEVEL_GoOn;
}

void TOOLBARCLASS::KILL() {
    if (driver() == this) {
        FrameToolbar::disableAll();
        driver() = nullptr;
    }
    current_ = nullptr;
}

}  // namespace kv::window
