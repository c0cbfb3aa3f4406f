/*
 * Turns Qt input on one window's widgets into logical events posted to the window's thread.
 * watch() hooks the top widget, the client and every client child into eventFilter, follows MDI
 * activation for frames and creates the window's timer. Key and mouse presses go through
 * keyPressed and mousePressed, which test alert keys first; only keys then go on to F1 help and
 * Enter. The public methods turn a button press, an edit, a combo choice or a tab change into
 * events. All of them share the Impl's focusControl, lastKeyCode and control table.
 */
#include "platform/window/window_input.h"

#include "platform/window/frame_host.h"
#include "platform/window/help.h"
#include "platform/window/keycodes.h"
#include "platform/window/picture_entry.h"
#include "platform/window/window_impl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

namespace kv::window {
namespace {

// Only these kinds commit typed text when focus leaves them or Enter is pressed.
bool takesTyping(ControlType type) { return type == TYPE_Entry || type == TYPE_DropCombo; }

// Focus that moves inside the window, not focus that leaves with the window.
bool movesWithinWindow(Qt::FocusReason reason) {
    // Focus lost to another window or to a popup is not a move inside this window, so it commits
    // nothing and keeps focusControl.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Searches by key code, the map's value, not by slot; this is a linear scan.
bool matches(const std::map<int, int>& alerts, int code) {
    for (const auto& entry : alerts)
        if (entry.second == code) return true;
    return false;
}

}  // namespace

WindowInput::WindowInput(Window::Impl& window) : w_(window) {}

void WindowInput::watch() {
    w_.top->installEventFilter(this);
    w_.client->installEventFilter(this);
    // Only widgets that exist now are filtered, so watch must follow build.
    for (QWidget* child : w_.client->findChildren<QWidget*>()) child->installEventFilter(this);
    if (w_.mdiArea)
        connect(w_.mdiArea, &QMdiArea::subWindowActivated, this,
                [this](QMdiSubWindow* sub) { subWindowActivated(sub); });
    // Parented to this object, so it is deleted along with WindowInput.
    w_.timer = new QTimer(this);
    connect(w_.timer, &QTimer::timeout, this, [this] { w_.post(EVENT_Timer, 0); });
}

void WindowInput::setTimer(int hundredths) {
    w_.timerHundredths = hundredths;
    // Hundredths become milliseconds, so 50 gives 500 ms; zero or less stops the timer.
    if (hundredths > 0) w_.timer->start(hundredths * 10);
    else w_.timer->stop();
}

void WindowInput::buttonPressed(int control) {
    ControlState* c = w_.find(control);
    if (!c) return;
    // A button with a standard action performs it and posts no EVENT_Accepted.
    if (c->layout->action != StandardAction::None) w_.performAction(c->layout->action);
    else w_.post(EVENT_Accepted, control);
}

void WindowInput::entryChanged(int control) { w_.post(EVENT_NewSelection, control); }

void WindowInput::choiceMade(int control) {
    ControlState* c = w_.find(control);
    if (!c) return;
    if (c->type == TYPE_DropCombo) {
        // EVENT_Accepted is posted only when commit found nothing new; a stored or refused value
        // posts nothing here.
        if (w_.commit(*c) == CommitResult::Unchanged) w_.post(EVENT_Accepted, control);
        return;
    }
    if (c->value) {
        // A plain list combo writes the chosen text straight to the variable, and taken and shown
        // are set to match it.
        const QString chosen = static_cast<QComboBox*>(c->widget.data())->currentText();
        c->value->setText(chosen);
        c->taken = c->value->raw().toByteArray();
        c->shown = chosen;
    }
    w_.post(EVENT_Accepted, control);
}

void WindowInput::sheetChanged(int sheet) {
    // Visibility is refreshed first, so the new tab's controls are shown before the thread hears
    // of the change.
    w_.refreshVisibility();
    w_.post(EVENT_NewSelection, sheet);
}

void WindowInput::subWindowActivated(QMdiSubWindow* sub) {
    // Repeated activation of the same subwindow posts nothing; a null sub means none is active, so
    // the previous window loses focus and none gains it.
    if (activeSub_ == sub) return;
    if (activeSub_)
        if (Window* previous = windowOf(activeSub_->widget())) previous->post(EVENT_LoseFocus, 0, 0);
    activeSub_ = sub;
    if (!sub) return;
    if (Window* next = windowOf(sub->widget())) {
        frame_host::noteActivated(next);
        next->post(EVENT_GainFocus, 0, 0);
    }
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: return keyPressed(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return mousePressed(watched, static_cast<QMouseEvent*>(event));
    case QEvent::FocusIn: {
        // Focus coming back with the window to the control that had it is no new selection.
        const int control = w_.controlAt(watched);
        if (control != 0 && control != w_.focusControl) {
            w_.focusControl = control;
            w_.post(EVENT_Selected, control);
        }
        return false;
    }
    case QEvent::FocusOut: {
        const int control = w_.controlAt(watched);
        ControlState* c = w_.find(control);
        // Only the control's own widget counts, not widgets inside it.
        if (!c || watched != c->widget || !movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()))
            return false;
        w_.focusControl = 0;
        if (takesTyping(c->type)) w_.commit(*c);
        return false;
    }
    case QEvent::Close:
        if (watched != w_.top) return false;
        // Ignoring the event keeps Qt from closing the window; the thread decides through
        // EVENT_CloseWindow.
        event->ignore();
        w_.post(EVENT_CloseWindow, 0);
        return true;
    case QEvent::Resize:
        if (watched == w_.client) w_.post(EVENT_Sized, 0);
        return false;
    case QEvent::WindowActivate:
        // An MDI child's top is a subwindow, not a window, so its activation arrives through
        // subWindowActivated instead.
        if (watched == w_.top && w_.top->isWindow()) {
            frame_host::noteActivated(w_.self);
            w_.post(EVENT_GainFocus, 0);
        }
        return false;
    case QEvent::WindowDeactivate:
        if (watched == w_.top && w_.top->isWindow()) w_.post(EVENT_LoseFocus, 0);
        return false;
    default: return false;
    }
}

bool WindowInput::keyPressed(QObject* watched, QKeyEvent* event) {
    // A key first reaches the focus widget; a parent sees it again only when
    // the child left it, and must not act on it twice.
    QWidget* focus = QApplication::focusWidget();
    if (watched != focus && !(focus == nullptr && watched == w_.top)) return false;
    const int code = keyCodeOf(*event);
    // Keys without a logical code go on to Qt untouched.
    if (code == 0) return false;
    w_.lastKeyCode = code;
    const int control = w_.controlAt(watched);
    // Alert keys win over F1 and Enter; returning true consumes the key.
    if (alerted(control, code)) return true;
    if (code == F1Key) {
        HELP(w_.self->helpKeyword(control));
        return true;
    }
    if (code == EnterKey) return enterPressed(control);
    return false;
}

bool WindowInput::mousePressed(QObject* watched, QMouseEvent* event) {
    // A press reaches the deepest widget under the mouse first; its parents
    // see it again only when it was left alone.
    auto* widget = static_cast<QWidget*>(watched);
    // Any child at the press point has already had the event.
    if (widget->childAt(event->position().toPoint())) return false;
    const int code = keyCodeOf(*event);
    if (code == 0) return false;
    w_.lastKeyCode = code;
    return alerted(w_.controlAt(watched), code);
}

// The control's own alerts are checked before the window's; a window alert reports control 0.
bool WindowInput::alerted(int control, int code) {
    ControlState* c = w_.find(control);
    if (c && matches(c->alerts, code)) {
        w_.post(EVENT_AlertKey, control, code);
        return true;
    }
    if (matches(w_.windowAlerts, code)) {
        w_.post(EVENT_AlertKey, 0, code);
        return true;
    }
    return false;
}

bool WindowInput::enterPressed(int control) {
    ControlState* c = w_.find(control);
    if (c && c->type == TYPE_Button) {
        static_cast<QAbstractButton*>(c->widget.data())->click();
        return true;
    }
    // Enter on a list is left to the list.
    if (c && c->type == TYPE_List) return false;
    // A refused commit consumes Enter without pressing the default button.
    if (c && takesTyping(c->type) && w_.commit(*c) == CommitResult::Refused) return true;
    const int button = w_.defaultButton();
    if (button != 0) static_cast<QAbstractButton*>(w_.find(button)->widget.data())->click();
    // A typing control always consumes Enter; otherwise it is consumed only if a default button
    // was clicked. With a check box focused and no default button, this returns false.
    return c && takesTyping(c->type) ? true : button != 0;
}

}  // namespace kv::window
