/*
 * Keeps each logical thread's queue of logical events and its stack of open windows in a slot of
 * that thread. Producers push events and wake the owning thread, and that thread's window loop
 * takes the events addressed to it in arrival order. The free functions read the current event or
 * post to the topmost window.
 */
#include "platform/window/event_queue.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/window.h"

#include <algorithm>

namespace kv::window {
namespace {

// Only new selections, resizes and timer ticks merge, and only into a waiting event of the same
// kind, window and control.
bool mergesWithWaiting(const QueuedEvent& waiting, const QueuedEvent& arriving) {
    const int kind = arriving.event.event;
    if (kind != EVENT_NewSelection && kind != EVENT_Sized && kind != EVENT_Timer) return false;
    return waiting.window == arriving.window && waiting.event.event == kind &&
           waiting.event.field == arriving.event.field;
}

}  // namespace

ThreadEvents& ThreadEvents::current() {
    threads::LogicalThread& thread = threads::currentThread();
    if (ThreadEvents* events = thread.find<ThreadEvents>()) return *events;
    return thread.emplace<ThreadEvents>(thread.number());
}

ThreadEvents* ThreadEvents::of(int thread) {
    threads::LogicalThread* logical = threads::findThread(thread);
    return logical ? logical->find<ThreadEvents>() : nullptr;
}

void ThreadEvents::push(QueuedEvent queued) {
    for (QueuedEvent& waiting : queue_)
        if (mergesWithWaiting(waiting, queued)) {
            // The merged event keeps its place in the queue, so it is handled at the earlier
            // position with the later key code.
            waiting.event.keycode = queued.event.keycode;
            threads::wake(thread_);
            return;
        }
    queue_.push_back(std::move(queued));
    threads::wake(thread_);
}

std::optional<QueuedEvent> ThreadEvents::take(const Window* window) {
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if (it->window == window) {
            QueuedEvent queued = std::move(*it);
            queue_.erase(it);
            return queued;
        }
    return std::nullopt;
}

bool ThreadEvents::hasEventFor(const Window* window) const {
    return std::any_of(queue_.begin(), queue_.end(),
                       [window](const QueuedEvent& q) { return q.window == window; });
}

void ThreadEvents::dropEventsOf(const Window* window) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->window != window) {
            ++it;
            continue;
        }
        // A waiting close-down request is answered with refused left false and its requester is
        // woken, so it does not wait on a window that is gone.
        if (it->reply && !it->reply->answered) {
            it->reply->answered = true;
            threads::wake(it->reply->requester);
        }
        it = queue_.erase(it);
    }
}

void ThreadEvents::opened(Window* window) { windows_.push_back(window); }

void ThreadEvents::closed(Window* window) {
    // Removes every registration of the window; topmost() then gives the last remaining entry.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

int EVENT() { return ThreadEvents::current().currentEvent.event; }
int FIELD() { return ThreadEvents::current().currentEvent.field; }
int KEYCODE() { return ThreadEvents::current().currentEvent.keycode; }
int ACCEPTED() { return EVENT() == EVENT_Accepted ? FIELD() : 0; }

int FOCUS() {
    Window* window = ThreadEvents::current().topmost();
    return window ? window->focusedControl() : 0;
}

void POST(int event, int control, int thread) {
    ThreadEvents* events = thread == 0 ? &ThreadEvents::current() : ThreadEvents::of(thread);
    if (!events || !events->topmost()) return;
    // The posted event carries the key code of the event being handled now.
    events->topmost()->post(event, control, KEYCODE());
}

}  // namespace kv::window
