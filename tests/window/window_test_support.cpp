/*
 * Finds the open window of a procedure or a menu item of a frame, and turns the mouse wheel as the
 * window system would, for tests driving windows from the native side.
 */
#include "tests/window/window_test_support.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

namespace kv::test {

// Returns the first match in openWindows order that is not on an excluded thread.
window::Window* openWindowOf(const QString& procedure, const std::set<int>& notOnThreads) {
    for (window::Window* w : window::openWindows())
        if (w->procedure() == procedure && !notOnThreads.contains(w->thread())) return w;
    return nullptr;
}

QAction* menuItem(window::Window& frame, const QString& text) {
    const auto* mainWindow = qobject_cast<QMainWindow*>(frame.placementWidget());
    // Only the items of each top-level menu are searched; menus nested inside them are not
    // entered.
    for (QAction* menu : mainWindow->menuBar()->actions())
        if (menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == text) return item;
    return nullptr;
}

void turnWheel(QWidget* widget, int eighths, Qt::KeyboardModifiers modifiers) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent turn(at, widget->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton, modifiers,
                     Qt::NoScrollPhase, false);
    // Only an event from the window system goes on to the parents, and
    // sendEvent would take that mark away.
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(widget, &turn);
    // settle lets the windows' threads handle whatever the wheel turn queued.
    settle();
}

}  // namespace kv::test
