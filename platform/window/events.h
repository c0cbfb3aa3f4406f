#pragma once
// Logical events: what a window's event loop hands to its manager. Qt input
// is translated into these and queued to the logical thread that owns the
// window; posted events travel the same way.
namespace kv::window {

enum EventKind : int {
    EVENT_None = 0,
    // Control events (FIELD() names the control).
    EVENT_Accepted = 1,
    EVENT_NewSelection,
    EVENT_Selected,
    EVENT_Rejected,
    // Window events (FIELD() is 0); EVENT_AlertKey may be either.
    EVENT_AlertKey = 0x100,
    EVENT_OpenWindow,
    EVENT_CloseWindow,
    EVENT_CloseDown,
    EVENT_GainFocus,
    EVENT_LoseFocus,
    EVENT_Sized,
    EVENT_Completed,
    EVENT_Timer,
};

// One event as the loop hands it over: its kind, the control it is addressed
// to (0 = the window) and the key code recorded with it.
struct Event {
    int event = EVENT_None;
    int field = 0;
    int keycode = 0;
};

}  // namespace kv::window
