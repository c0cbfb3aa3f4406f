#pragma once
// A window's toolbar manager: while its window is active, its current target
// (a browse list, an update form) drives the frame's toolbar buttons, and the
// presses that the frame posts to the window's thread reach that target.
#include "platform/window/window_manager.h"

namespace kv::window {

// What the frame's toolbar acts on while its window is active.
class ToolbarTarget {
public:
    virtual ~ToolbarTarget() = default;
    // Sets the frame buttons' enabled state and tips (FrameToolbar).
    virtual void TAKETOOLBAR() = 0;
    // A press of frame button number button (3001..3013) in the target's window.
    virtual void TAKETOOLBAREVENT(int button, WINDOWMANAGER& manager) = 0;
};

class TOOLBARCLASS : public WindowComponent {
public:
    // Called by WINDOWMANAGER::ADDITEM.
    void INIT();
    // Makes target the current one, the last added driving the toolbar; the
    // manager does not own it.
    void ADDTARGET(ToolbarTarget& target);

    // Lets the current target take the frame's toolbar. Without a target, a
    // window of another thread than the frame's disables the buttons (they
    // have nothing to act on there); the frame's own leaves them alone.
    void DISPLAYBUTTONS();
    // A frame button pressed while this window was active.
    void TAKETOOLBAREVENT(int button, WINDOWMANAGER& manager);

    // The window's activation (EVENT_GainFocus, EVENT_OpenWindow) lets the
    // target take the toolbar again.
    int TAKEEVENT() override;
    // Disables the frame's buttons when this window's target drove them last.
    void KILL() override;

private:
    ToolbarTarget* current_ = nullptr;  // not owned
};

}  // namespace kv::window
