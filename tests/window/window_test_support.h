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
#include <chrono>
#include <functional>
#include <ostream>
#include <set>

class QAction;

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

// Waits, at most timeout, until condition holds, letting everything run
// meanwhile.
inline bool settleUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return QTest::qWaitFor([&] {
        settle();
        return condition();
    }, int(timeout.count()));
}

// The top-level widget of a kind that shows now, or nullptr.
template <class Widget>
Widget* shown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<Widget*>(top); w && w->isVisible()) return w;
    return nullptr;
}

// The same, once one shows (waiting as settleUntil does); nullptr when none does.
template <class Widget>
Widget* shownSoon() {
    Widget* found = nullptr;
    settleUntil([&] { return (found = shown<Widget>()) != nullptr; });
    return found;
}

// The open window of a procedure, on none of the threads notOnThreads
// lists; nullptr when there is none.
window::Window* openWindowOf(const QString& procedure, const std::set<int>& notOnThreads = {});

// The frame's menu item of that text, in any of its menus; nullptr when
// there is none.
QAction* menuItem(window::Window& frame, const QString& text);

inline bool threadEnded(int number) { return threads::findThread(number) == nullptr; }

// The mouse's wheel turned over the middle of widget by eighths of a degree
// (120 a notch; up: positive), with modifiers held: what the widget leaves
// goes on to its parents, as with a real mouse.
void turnWheel(QWidget* widget, int eighths, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Makes a window the active one, as a click into it would.
inline void activate(window::Window& window) {
    QWidget* top = window.placementWidget()->window();
    QApplication::setActiveWindow(top);
    settle();
}

}  // namespace kv::test
