#pragma once
// Each logical thread's windows and the queue of their logical events. Qt
// input and posted events are queued here for the thread that owns the
// window, and that thread is woken; its window's event loop takes them.
//
// Ownership: the queue lives in a per-thread slot of its logical thread;
// windows are owned by their procedures and register themselves while open.
#include "platform/window/events.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace kv::window {

class Window;

// What a closing frame learns from a window it asked to close down.
struct CloseDownReply {
    int requester = 0;     // the logical thread that waits for the answer
    bool answered = false;
    bool refused = false;  // the window stayed open
};

struct QueuedEvent {
    Window* window = nullptr;  // the addressed window; not owned
    Event event;
    std::shared_ptr<CloseDownReply> reply;  // set on a frame's EVENT_CloseDown
};

class ThreadEvents {
public:
    explicit ThreadEvents(int thread) : thread_(thread) {}

    // The running logical thread's queue, created on first use.
    static ThreadEvents& current();
    // The queue of thread number, or nullptr when it has none.
    static ThreadEvents* of(int thread);

    int thread() const { return thread_; }

    // Queues an event and wakes the thread. At most one EVENT_NewSelection
    // of a control, one EVENT_Sized and one EVENT_Timer of a window wait at a
    // time: a later one merges into the waiting one, which takes its key code.
    void push(QueuedEvent queued);
    // Takes the oldest event addressed to window, if any.
    std::optional<QueuedEvent> take(const Window* window);
    bool hasEventFor(const Window* window) const;
    // Drops what waits for a window that goes away.
    void dropEventsOf(const Window* window);

    // The topmost of the thread's open windows; nullptr when none is open.
    Window* topmost() const { return windows_.empty() ? nullptr : windows_.back(); }
    void opened(Window* window);
    void closed(Window* window);

    // The event the thread's running event loop handles now.
    Event currentEvent;

private:
    int thread_;
    std::deque<QueuedEvent> queue_;
    std::vector<Window*> windows_;
};

// The current event of the running logical thread.
int EVENT();
int FIELD();
int KEYCODE();
// FIELD() when the current event is EVENT_Accepted, else 0.
int ACCEPTED();
// The control that has the keyboard focus in the running thread's topmost window; 0 = none.
int FOCUS();

// Posts an event to the running thread's topmost window (thread 0) or to the
// topmost window of another logical thread. Nothing happens when that thread
// has no open window.
void POST(int event, int control = 0, int thread = 0);

}  // namespace kv::window
