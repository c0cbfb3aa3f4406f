/*
 * Holds the single frame's registration in a function-local static: its MDI area, its toolbar
 * buttons by number and the last activated window. Windows report activation and departure, and
 * activeWindow combines Qt's active window, that record and the MDI area's active child, checked
 * against the open windows. FrameToolbar works on whichever buttons are registered and still
 * alive.
 */
#include "platform/window/frame_host.h"

#include "platform/window/frame_toolbar.h"
#include "platform/window/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <map>

namespace kv::window {
namespace {

struct Host {
    Window* frame = nullptr;  // not owned
    // QPointer turns null once the widget is destroyed, so a deleted area or button is seen as
    // absent.
    QPointer<QMdiArea> area;
    std::map<int, QPointer<QAbstractButton>> buttons;
    Window* lastActive = nullptr;  // not owned; cleared when it goes
};

Host& host() {
    static Host instance;
    return instance;
}

QAbstractButton* button(int number) {
    auto it = host().buttons.find(number);
    return it == host().buttons.end() ? nullptr : it->second.data();
}

bool isOpenWindow(Window* window) {
    const std::vector<Window*> open = openWindows();
    return std::find(open.begin(), open.end(), window) != open.end();
}

}  // namespace

namespace frame_host {

void attach(Window* frame, QMdiArea* area) {
    host().frame = frame;
    host().area = area;
}

void detach(Window* frame) {
    // Only the attached frame detaches; a call from another window leaves the registration in
    // place.
    if (host().frame != frame) return;
    host().frame = nullptr;
    host().area = nullptr;
    host().buttons.clear();
}

Window* frame() { return host().frame; }
QMdiArea* mdiArea() { return host().area.data(); }

void addToolbarButton(int number, QAbstractButton* button) { host().buttons[number] = button; }

void noteActivated(Window* window) { host().lastActive = window; }

void forget(Window* window) {
    if (host().lastActive == window) host().lastActive = nullptr;
}

Window* activeWindow() {
    Window* active = nullptr;
    if (QWidget* widget = QApplication::activeWindow()) active = windowOf(widget);
    if (!active) active = host().lastActive;
    // When the frame itself is active, the window of its active sub-window is taken in its place.
    if (active && active == host().frame && host().area)
        if (QMdiSubWindow* sub = host().area->activeSubWindow())
            if (Window* child = windowOf(sub->widget())) active = child;
    // A record of a window that is no longer open falls back to the frame.
    if (active && !isOpenWindow(active)) active = nullptr;
    return active ? active : host().frame;
}

}  // namespace frame_host

std::vector<int> FrameToolbar::buttons() {
    std::vector<int> numbers;
    // std::map iterates in key order, so the numbers come out ascending.
    for (const auto& entry : host().buttons) numbers.push_back(entry.first);
    return numbers;
}

void FrameToolbar::setEnabled(int number, bool enabled) {
    if (QAbstractButton* b = button(number)) b->setEnabled(enabled);
}

bool FrameToolbar::isEnabled(int number) {
    QAbstractButton* b = button(number);
    return b && b->isEnabled();
}

void FrameToolbar::setTip(int number, const QString& tip) {
    if (QAbstractButton* b = button(number)) b->setToolTip(tip);
}

QString FrameToolbar::tip(int number) {
    QAbstractButton* b = button(number);
    return b ? b->toolTip() : QString();
}

void FrameToolbar::disableAll() {
    for (const auto& entry : host().buttons)
        if (entry.second) entry.second->setEnabled(false);
}

}  // namespace kv::window
