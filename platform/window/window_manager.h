#pragma once
// The window manager every window procedure derives its THISWINDOW from:
// RUN (INIT, the event loop ASK, KILL), the dispatch of each event to the
// TAKE... operations, and the components attached to the window. Each
// overridable operation returns a byte level: LEVEL_GoOn, LEVEL_Done (the
// event is handled: neither the field-event handler nor the components see
// it, and a close event answered so leaves the window open) or LEVEL_End
// (the event loop ends).
#include "platform/window/event_queue.h"
#include "platform/window/window.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kv::errors {
class ErrorClass;
}

namespace kv::window {

inline constexpr int LEVEL_GoOn = 0;
inline constexpr int LEVEL_End = 3;
inline constexpr int LEVEL_Done = 5;

inline constexpr std::uint8_t REQUEST_Insert = 1;
inline constexpr std::uint8_t REQUEST_Change = 2;
inline constexpr std::uint8_t REQUEST_Delete = 3;
inline constexpr std::uint8_t REQUEST_Print = 5;
inline constexpr std::uint8_t REQUEST_View = 6;
inline constexpr std::uint8_t RESPONSE_Completed = 1;
inline constexpr std::uint8_t RESPONSE_Cancelled = 2;

class TOOLBARCLASS;

// Something attached to a window with ADDITEM (the toolbar, the resizer,
// browse lists, toolbar targets): it sees each event after the window's own
// handlers, and is reset and killed with the window.
class WindowComponent {
public:
    virtual ~WindowComponent() = default;
    virtual int TAKEEVENT() { return LEVEL_GoOn; }
    virtual void RESET(bool force) { (void)force; }
    virtual void SETALERTS() {}
    virtual void KILL() {}
};

class WINDOWMANAGER {
public:
    // window is the procedure's window; it must outlive the manager.
    explicit WINDOWMANAGER(Window& window);
    virtual ~WINDOWMANAGER() = default;
    WINDOWMANAGER(const WINDOWMANAGER&) = delete;
    WINDOWMANAGER& operator=(const WINDOWMANAGER&) = delete;

    Window& WINDOW() const { return window_; }

    // INIT, then ASK when INIT answered LEVEL_GoOn, then KILL; answers
    // RESPONSE, or RESPONSE_Cancelled when it is 0.
    virtual int RUN();
    // Called by browse lists for an update or print procedure by number; the
    // framework's own answer is RESPONSE_Cancelled.
    virtual int RUN(int number, int request);
    // Takes ORIGINALREQUEST from REQUEST and clears RESPONSE.
    virtual int INIT();
    // The event loop: takes each event of the window (the accept-all pass
    // first), makes it current (EVENT, FIELD, KEYCODE) and hands it to
    // TAKEEVENT, until LEVEL_End or a close event answered other than
    // LEVEL_Done. A frame first closes down the other threads' windows and
    // stays open if one of them refuses.
    virtual int ASK();
    // Kills the components; LEVEL_Done when already killed.
    virtual int KILL();

    // The dispatch: a window event (FIELD() 0) goes to TAKEWINDOWEVENT; then
    // by kind to TAKEACCEPTED, TAKEREJECTED, TAKESELECTED, TAKENEWSELECTION,
    // or for EVENT_AlertKey with HISTORYKEY to RESTOREFIELD; then a control
    // event to TAKEFIELDEVENT; then each component. The first level other
    // than LEVEL_GoOn ends it.
    virtual int TAKEEVENT();
    // OpenWindow: shows every variable and selects FIRSTFIELD; GainFocus and
    // Sized: RESET; Completed: TAKECOMPLETED; CloseWindow, CloseDown:
    // TAKECLOSEEVENT.
    virtual int TAKEWINDOWEVENT();
    // The frame's toolbar buttons go to the toolbar (and 3012 to RESTOREFIELD
    // when a history key is set), a cancel button sets its response, and
    // OKCONTROL starts the completion (POSTCOMPLETED).
    virtual int TAKEACCEPTED();
    // Beeps, shows the variable again and selects the control.
    virtual int TAKEREJECTED();
    virtual int TAKESELECTED();
    // A sheet's tab change redisplays the window and lets the toolbar's
    // target take the toolbar again.
    virtual int TAKENEWSELECTION();
    virtual int TAKEFIELDEVENT();
    // Whether the window may close (EVENT_CloseWindow, EVENT_CloseDown).
    virtual int TAKECLOSEEVENT();
    // After the accept-all pass (EVENT_Completed).
    virtual int TAKECOMPLETED();
    // The history key on a control.
    virtual void RESTOREFIELD(int control);
    // Lets the components alert their keys.
    virtual void SETALERTS();
    // Resets the components, then redisplays every changed variable (not
    // while the accept-all pass runs).
    virtual void RESET(bool force = false);

    // Attaches a component; the manager does not own it. Attaching the
    // toolbar also makes it the one that takes the frame's button presses.
    void ADDITEM(WindowComponent& component);
    void ADDITEM(TOOLBARCLASS& toolbar);
    // A cancel button and the response it sets.
    void ADDITEM(int control, std::uint8_t response);
    // RESPONSE := response; posts EVENT_CloseWindow; for RESPONSE_Cancelled
    // also clears the VCRREQUEST the manager refers to.
    void SETRESPONSE(std::uint8_t response);
    // Starts the accept-all pass for an insert or a change, else posts
    // EVENT_Completed.
    void POSTCOMPLETED();

    std::uint8_t REQUEST = 0;
    std::uint8_t ORIGINALREQUEST = 0;
    std::uint8_t RESPONSE = 0;
    int FIRSTFIELD = 0;
    int OKCONTROL = 0;
    int HISTORYKEY = 0;
    bool OPENED = false;
    bool FILESOPENED = false;
    std::int32_t* VCRREQUEST = nullptr;       // the thread's; not owned
    kv::errors::ErrorClass* ERRORS = nullptr;  // the thread's; not owned

protected:
    TOOLBARCLASS* toolbar() const { return toolbar_; }

private:
    bool closeDownOtherThreads();

    Window& window_;
    std::vector<WindowComponent*> components_;               // not owned
    std::vector<std::pair<int, std::uint8_t>> cancelButtons_;
    TOOLBARCLASS* toolbar_ = nullptr;                         // not owned
    bool killed_ = false;
};

}  // namespace kv::window
