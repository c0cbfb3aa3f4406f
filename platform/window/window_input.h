#pragma once
// Translates a window's Qt input into logical events for its thread: focus,
// typing, clicks, alerted keys, closing, resizing, activation and its timer.
// Internal to the window framework; owned by the window's Impl, and the
// context of every connection the window makes, so none outlives it.
#include "platform/window/window.h"

#include <QObject>
#include <QPointer>

class QEvent;
class QMdiSubWindow;
class QKeyEvent;
class QMouseEvent;

namespace kv::window {

class WindowInput : public QObject {
public:
    explicit WindowInput(Window::Impl& window);

    // Starts watching every widget of the window (after it is built).
    void watch();

    void buttonPressed(int control);
    void entryChanged(int control);
    void choiceMade(int control);
    void sheetChanged(int sheet);
    void setTimer(int hundredths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QObject* watched, QKeyEvent* event);
    bool mousePressed(QObject* watched, QMouseEvent* event);
    bool alerted(int control, int code);
    bool enterPressed(int control);
    void subWindowActivated(QMdiSubWindow* window);

    Window::Impl& w_;
    QPointer<QMdiSubWindow> activeSub_;  // frames: the child window active last
};

}  // namespace kv::window
