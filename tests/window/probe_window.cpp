/*
 * Runs a probe window for tests on a logical thread of its own and records what its manager's
 * handlers are called with. ProbeRun::start builds the Window and a RecordingManager on that
 * thread's stack, publishes their addresses, and waits on the test thread until the window is
 * open; close posts EVENT_CloseWindow and waits for the thread to end. Each overridden TAKE
 * handler first runs WINDOWMANAGER's own, then logs "EVENT:handler:field" into the shared ProbeLog
 * and answers the level a test set for it, if any. A Recorder component, added in INIT, logs its
 * calls as "component".
 */
#include "tests/window/probe_window.h"

#include "platform/window/window.h"

#include <gtest/gtest.h>

namespace kv::test {

using namespace kv::window;

// An event number with no case here is logged as its decimal number, so a log entry never has an
// empty event part.
QString eventName(int event) {
    switch (event) {
    case EVENT_Accepted: return QStringLiteral("Accepted");
    case EVENT_NewSelection: return QStringLiteral("NewSelection");
    case EVENT_Selected: return QStringLiteral("Selected");
    case EVENT_Rejected: return QStringLiteral("Rejected");
    case EVENT_AlertKey: return QStringLiteral("AlertKey");
    case EVENT_OpenWindow: return QStringLiteral("OpenWindow");
    case EVENT_CloseWindow: return QStringLiteral("CloseWindow");
    case EVENT_CloseDown: return QStringLiteral("CloseDown");
    case EVENT_GainFocus: return QStringLiteral("GainFocus");
    case EVENT_LoseFocus: return QStringLiteral("LoseFocus");
    case EVENT_Sized: return QStringLiteral("Sized");
    case EVENT_Completed: return QStringLiteral("Completed");
    case EVENT_Timer: return QStringLiteral("Timer");
    default: return QString::number(event);
    }
}

RecordingManager::RecordingManager(Window& window, ProbeLog& log) : WINDOWMANAGER(window), log_(log) {}

// The base handler has already run and given level; a level the test put in log_.levels under this
// handler's name replaces it. E.g. levels {"TAKEACCEPTED": LEVEL_Done} makes a click on button 8
// log "Accepted:TAKEACCEPTED:8" and answer LEVEL_Done.
int RecordingManager::record(const QString& handler, int level) {
    log_.calls.append(QStringLiteral("%1:%2:%3").arg(eventName(EVENT()), handler).arg(FIELD()));
    return log_.levels.contains(handler) ? log_.levels.value(handler) : level;
}

// The base INIT's level is returned unchanged; the window is opened here, which is what start
// waits for through isOpen.
int RecordingManager::INIT() {
    const int level = WINDOWMANAGER::INIT();
    ADDITEM(recorder_);
    WINDOW().OPEN();
    OPENED = true;
    return level;
}

int RecordingManager::TAKEEVENT() {
    // The key code is taken before onEvent and the base dispatch run, so it is logged even when a
    // handler stops the event.
    if (EVENT() == EVENT_NewSelection) log_.keycodes.push_back(KEYCODE());
    if (log_.onEvent) log_.onEvent(*this);
    return WINDOWMANAGER::TAKEEVENT();
}

int RecordingManager::TAKEWINDOWEVENT() { return record(QStringLiteral("TAKEWINDOWEVENT"), WINDOWMANAGER::TAKEWINDOWEVENT()); }
int RecordingManager::TAKEACCEPTED() { return record(QStringLiteral("TAKEACCEPTED"), WINDOWMANAGER::TAKEACCEPTED()); }
int RecordingManager::TAKEREJECTED() { return record(QStringLiteral("TAKEREJECTED"), WINDOWMANAGER::TAKEREJECTED()); }
int RecordingManager::TAKESELECTED() { return record(QStringLiteral("TAKESELECTED"), WINDOWMANAGER::TAKESELECTED()); }
int RecordingManager::TAKENEWSELECTION() { return record(QStringLiteral("TAKENEWSELECTION"), WINDOWMANAGER::TAKENEWSELECTION()); }
int RecordingManager::TAKEFIELDEVENT() { return record(QStringLiteral("TAKEFIELDEVENT"), WINDOWMANAGER::TAKEFIELDEVENT()); }
int RecordingManager::TAKECLOSEEVENT() { return record(QStringLiteral("TAKECLOSEEVENT"), WINDOWMANAGER::TAKECLOSEEVENT()); }
int RecordingManager::TAKECOMPLETED() { return record(QStringLiteral("TAKECOMPLETED"), WINDOWMANAGER::TAKECOMPLETED()); }

// window_ and manager_ point into the thread lambda's stack and are valid only while RUN runs;
// they are cleared once it returns, which running() reports. The layout is copied into json so the
// thread never reads the caller's buffer.
void ProbeRun::start(const char* layout, std::uint8_t request) {
    const QByteArray json(layout);
    thread_ = threads::START([this, json, request] {
        Window window(parseLayout(json, QStringLiteral("probe")), variables.binder());
        RecordingManager manager(window, log);
        manager.REQUEST = request;
        window_ = &window;
        manager_ = &manager;
        if (configure) configure(manager);
        manager.RUN();
        window_ = nullptr;
        manager_ = nullptr;
    }, 0);
    ASSERT_TRUE(settleUntil([this] { return window_ && window_->isOpen(); }));
    activate(*window_);
}

void ProbeRun::close() {
    if (window_) window_->post(EVENT_CloseWindow, 0, 0);
    log.levels.clear();
    EXPECT_TRUE(settleUntil([this] { return threadEnded(thread_); }));
}

// Only a started thread that has not yet ended is closed.
ProbeRun::~ProbeRun() {
    if (thread_ != 0 && !threadEnded(thread_)) close();
}

}  // namespace kv::test
