#pragma once
// Helpers for tests that run window procedures on logical threads and drive
// their widgets from the native side with Qt Test.
#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"
#include "platform/window/window.h"
#include "tests/support/qt_printers.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>
#include <ostream>

namespace kv::test {

// True when no open window has an event waiting.
inline bool windowsIdle() {
    for (window::Window* w : window::openWindows()) {
        window::ThreadEvents* events = window::ThreadEvents::of(w->thread());
        if (events && events->hasEventFor(w)) return false;
        if (w->acceptAllRunning()) return false;
    }
    return true;
}

// Lets Qt deliver what is pending and the logical threads handle their events.
inline void settle() {
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents();
        if (windowsIdle()) break;
    }
    QCoreApplication::processEvents();
}

// Waits (bounded) until condition holds, letting everything run meanwhile.
inline bool settleUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor([&] {
        settle();
        return condition();
    }, 5000);
}

inline bool threadEnded(int number) { return threads::findThread(number) == nullptr; }

// Makes a window the active one, as a click into it would.
inline void activate(window::Window& window) {
    QWidget* top = window.placementWidget()->window();
    QApplication::setActiveWindow(top);
    settle();
}

}  // namespace kv::test
