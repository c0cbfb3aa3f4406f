/*
 * Runs the event loop of one window through RUN, which calls INIT, ASK and KILL in that order. ASK
 * takes each event meant for the window, accept-all steps before queued ones, makes it current and
 * hands it to TAKEEVENT. TAKEEVENT tries window-level handling when no field is set, then the
 * generic event handlers, field handling and each registered component in turn, stopping at the
 * first level other than LEVEL_GoOn. A close event ends the loop unless it is refused; closing a
 * frame first asks the MDI children of other threads to close. The CloseDownReply lets a waiting
 * thread learn the answer.
 */
#include "platform/window/window_manager.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/toolbar.h"
#include "platform/window/window_impl.h"

#include <QApplication>
#include <algorithm>
#include <memory>

namespace kv::window {
namespace {

bool isCloseEvent(int event) { return event == EVENT_CloseWindow || event == EVENT_CloseDown; }

// Lets a waiter stop once the target has closed without answering.
bool stillOpen(const Window* window) {
    const std::vector<Window*> open = openWindows();
    return std::find(open.begin(), open.end(), window) != open.end();
}

void answer(const std::shared_ptr<CloseDownReply>& reply, bool refused) {
    // A reply is answered at most once, and a null reply needs no answer.
    if (!reply || reply->answered) return;
    reply->answered = true;
    reply->refused = refused;
    threads::wake(reply->requester);
}

}  // namespace

WINDOWMANAGER::WINDOWMANAGER(Window& window) : window_(window) {}

int WINDOWMANAGER::RUN() {
    if (INIT() == LEVEL_GoOn) ASK();
    KILL();
    // A RESPONSE never set reads as cancelled.
    return RESPONSE != 0 ? RESPONSE : RESPONSE_Cancelled;
}

int WINDOWMANAGER::RUN(int, int) { return RESPONSE_Cancelled; }

int WINDOWMANAGER::INIT() {
    // Kept so POSTCOMPLETED sees the request the window started with.
    ORIGINALREQUEST = REQUEST;
    RESPONSE = 0;
    return LEVEL_GoOn;
}

int WINDOWMANAGER::ASK() {
    if (!window_.isOpen()) return LEVEL_GoOn;
    ThreadEvents& events = ThreadEvents::current();
    // Restored when the loop ends, so the caller's current event is as it was.
    const Event saved = events.currentEvent;
    for (;;) {
        QueuedEvent queued{&window_, {}, nullptr};
        if (std::optional<Event> step = window_.nextAcceptAllEvent()) {
            queued.event = *step;
        } else {
            // Wakes for a queued event or when accept-all starts; in the second case the loop goes
            // round to take its steps.
            threads::waitUntil([&] { return events.hasEventFor(&window_) || window_.acceptAllRunning(); });
            if (window_.acceptAllRunning()) continue;
            queued = *events.take(&window_);
        }
        events.currentEvent = queued.event;
        // Stored so close handling can answer the thread that asked.
        if (queued.reply) window_.impl().closeDownReply = queued.reply;
        const int level = TAKEEVENT();
        if (level == LEVEL_End) break;
        if (!isCloseEvent(queued.event.event)) continue;
        // A frame that was not refused still stays open when some other thread's child would not
        // close.
        const bool frameStays = level != LEVEL_Done && window_.layout().kind == WindowKind::Frame &&
                                !closeDownOtherThreads();
        // Refusal is answered here and the loop goes on; when the loop breaks no answer is sent,
        // and the requester's wait ends because the window is no longer open.
        if (level == LEVEL_Done || frameStays) {
            answer(queued.reply, true);
            continue;
        }
        break;
    }
    events.currentEvent = saved;
    return LEVEL_GoOn;
}

// Closing the frame asks its child windows only; windows of their own beside
// it (a splash, a printout's progress and preview) are closed by the program
// after the frame has gone. A child that another window of its thread covers
// cannot be asked now, so the frame stays open rather than drop it.
bool WINDOWMANAGER::closeDownOtherThreads() {
    const int own = window_.thread();
    auto isChild = [](const Window* w) { return w->layout().kind == WindowKind::MdiChild; };
    for (int thread : threads::liveThreads()) {
        if (thread == own) continue;
        // Topmost is read again on each pass, since closing one child uncovers the next.
        for (ThreadEvents* events = ThreadEvents::of(thread); events && events->topmost() && isChild(events->topmost());
             events = ThreadEvents::of(thread)) {
            Window* target = events->topmost();
            auto reply = std::make_shared<CloseDownReply>();
            reply->requester = own;
            events->push({target, {EVENT_CloseDown, 0, 0}, reply});
            threads::waitUntil([&] { return reply->answered || !stillOpen(target); });
            if (reply->refused) return false;
        }
        const std::vector<Window*> open = openWindows();
        // A child left under a window that is not a child could not be asked.
        if (std::any_of(open.begin(), open.end(), [&](Window* w) { return w->thread() == thread && isChild(w); }))
            return false;
    }
    return true;
}

int WINDOWMANAGER::KILL() {
    // KILL runs the components' KILL only once.
    if (killed_) return LEVEL_Done;
    killed_ = true;
    for (WindowComponent* component : components_) component->KILL();
    return LEVEL_GoOn;
}

int WINDOWMANAGER::TAKEEVENT() {
    const int field = FIELD();
    int level = LEVEL_GoOn;
    // Window-level handling runs only when no field is set.
    if (field == 0 && (level = TAKEWINDOWEVENT()) != LEVEL_GoOn) return level;
    switch (EVENT()) {
    case EVENT_Accepted: level = TAKEACCEPTED(); break;
    case EVENT_Rejected: level = TAKEREJECTED(); break;
    case EVENT_Selected: level = TAKESELECTED(); break;
    case EVENT_NewSelection: level = TAKENEWSELECTION(); break;
    case EVENT_AlertKey:
        // The history key restores the focused field.
        if (HISTORYKEY != 0 && KEYCODE() == HISTORYKEY) RESTOREFIELD(FOCUS());
        break;
    default: break;
    }
    if (level != LEVEL_GoOn) return level;
    if (field != 0 && (level = TAKEFIELDEVENT()) != LEVEL_GoOn) return level;
    // Components are asked in the order they were added.
    for (WindowComponent* component : components_)
        if ((level = component->TAKEEVENT()) != LEVEL_GoOn) return level;
    return LEVEL_GoOn;
}

int WINDOWMANAGER::TAKEWINDOWEVENT() {
    switch (EVENT()) {
    case EVENT_OpenWindow:
        window_.DISPLAY();
        if (FIRSTFIELD != 0) window_.SELECT(FIRSTFIELD);
        return LEVEL_GoOn;
    case EVENT_GainFocus:
    // Both redisplay through RESET(false).
    case EVENT_Sized: RESET(false); return LEVEL_GoOn;
    case EVENT_Completed: return TAKECOMPLETED();
    case EVENT_CloseWindow:
    case EVENT_CloseDown: return TAKECLOSEEVENT();
    default: return LEVEL_GoOn;
    }
}

int WINDOWMANAGER::TAKEACCEPTED() {
    const int control = ACCEPTED();
    if (isToolbarButton(control)) {
        if (toolbar_) toolbar_->TAKETOOLBAREVENT(control, *this);
        if (control == TOOLBAR_HISTORY && HISTORYKEY != 0) RESTOREFIELD(FOCUS());
        return LEVEL_GoOn;
    }
    // The first cancel button that matches sets its response.
    for (const auto& [button, response] : cancelButtons_)
        if (button == control) {
            SETRESPONSE(response);
            return LEVEL_GoOn;
        }
    if (OKCONTROL != 0 && control == OKCONTROL) POSTCOMPLETED();
    return LEVEL_GoOn;
}

int WINDOWMANAGER::TAKEREJECTED() {
    // A rejected field gets a beep and is shown and selected again.
    QApplication::beep();
    window_.DISPLAY(FIELD());
    window_.SELECT(FIELD());
    return LEVEL_GoOn;
}

int WINDOWMANAGER::TAKESELECTED() { return LEVEL_GoOn; }

int WINDOWMANAGER::TAKENEWSELECTION() {
    // hasControl is checked before prop is asked for the field's type.
    if (window_.hasControl(FIELD()) && window_.prop(FIELD(), PROP_Type) == TYPE_Sheet) {
        RESET(false);
        if (toolbar_) toolbar_->DISPLAYBUTTONS();
    }
    return LEVEL_GoOn;
}

int WINDOWMANAGER::TAKEFIELDEVENT() { return LEVEL_GoOn; }
int WINDOWMANAGER::TAKECLOSEEVENT() { return LEVEL_GoOn; }
int WINDOWMANAGER::TAKECOMPLETED() { return LEVEL_GoOn; }
void WINDOWMANAGER::RESTOREFIELD(int) {}

void WINDOWMANAGER::SETALERTS() {
    for (WindowComponent* component : components_) component->SETALERTS();
}

void WINDOWMANAGER::RESET(bool force) {
    for (WindowComponent* component : components_) component->RESET(force);
    // Display is skipped while accept-all runs.
    if (!window_.acceptAllRunning()) window_.DISPLAY();
}

void WINDOWMANAGER::ADDITEM(WindowComponent& component) { components_.push_back(&component); }

void WINDOWMANAGER::ADDITEM(TOOLBARCLASS& toolbar) {
    toolbar_ = &toolbar;
    // The toolbar is also added as a component, so it gets TAKEEVENT, RESET, SETALERTS and KILL.
    toolbar.INIT();
    components_.push_back(&toolbar);
}

void WINDOWMANAGER::ADDITEM(int control, std::uint8_t response) { cancelButtons_.emplace_back(control, response); }

void WINDOWMANAGER::SETRESPONSE(std::uint8_t response) {
    RESPONSE = response;
    // The posted close ends ASK unless its handling refuses it.
    window_.post(EVENT_CloseWindow, 0, KEYCODE());
    if (response == RESPONSE_Cancelled && VCRREQUEST) *VCRREQUEST = 0;
}

void WINDOWMANAGER::POSTCOMPLETED() {
    // Insert and Change requests select a field and post no EVENT_Completed.
    if (ORIGINALREQUEST == REQUEST_Insert || ORIGINALREQUEST == REQUEST_Change) window_.SELECT();
    else window_.post(EVENT_Completed, 0, KEYCODE());
}

}  // namespace kv::window
