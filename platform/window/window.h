#pragma once
// A window built from its layout: its widgets, its controls by number, the
// variables they are bound to, and the translation of Qt input into logical
// events for the logical thread that owns it.
//
// A Window is owned by its procedure, is built on the logical thread that
// runs that procedure, and must be destroyed on it. Its widgets belong to Qt's
// widget tree and go with it.
#include "platform/text/value_ref.h"
#include "platform/window/events.h"
#include "platform/window/layout.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kv::window {

// Gives the variable a layout's "use" names, or nullopt for a name the
// procedure does not know (the control then stays unbound).
using Binder = std::function<std::optional<text::ValueRef>(const QString& use)>;

class Window {
public:
    // Loads ":/layouts/<procedure>.json" (throws LayoutError when it is
    // missing or wrong) and builds the window, not yet shown.
    explicit Window(const QString& procedure, const Binder& binder = {});
    Window(WindowLayout layout, const Binder& binder);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const WindowLayout& layout() const;
    QString procedure() const;
    int thread() const;  // the logical thread that owns the window

    // Opens the window where it stands before any saved place (see
    // placeForOpening), makes it the topmost window of its thread (the lower
    // ones take no input until it goes) and queues EVENT_OpenWindow. A child
    // window of the frame shows at once; a window of its own shows once its
    // thread waits, at the place given it by then.
    void OPEN();
    bool isOpen() const;
    // A window of its own that OPEN has not yet put on screen shows now, at
    // the place it has by then; nothing for any other window.
    void showIfWaiting();
    // Makes a window of its own belong to the frame (call before OPEN): it
    // stays above the frame (see owned_window.h). A progress window, the
    // splash, the period window.
    void belongToFrame();
    // Takes minimise and maximise from a window of its own that must stay on
    // screen while it is up (call before OPEN). A progress window, the
    // period window.
    void offerNoMinimise();

    // Controls, by number; 0 is the window itself.
    bool hasControl(int control) const;
    std::vector<int> controlNumbers() const;  // in control order
    int prop(int control, Prop prop) const;
    void setProp(int control, Prop prop, int value);
    QString propText(int control, Prop prop) const;  // PROP_Text, PROP_Tip
    void setPropText(int control, Prop prop, const QString& value);
    // Indexed properties (PROP_Alrt): slot index 1..255.
    int propAt(int control, Prop prop, int index) const;
    void setPropAt(int control, Prop prop, int index, int value);
    // Alerts a key code on the window (control 0) or a control, in the first
    // free slot: its press raises EVENT_AlertKey instead of acting.
    void ALERT(int keycode);
    void ALERT(int control, int keycode);

    // Gives a control the focus; a control on a tab that is not showing
    // brings its tab forward, and one that takes no focus passes it on to
    // the next in control order that does.
    void SELECT(int control);
    // Starts the accept-all pass (see nextAcceptAllEvent).
    void SELECT();
    bool acceptAllRunning() const;
    // The accept-all pass, one step at a time: each control bound to a
    // variable, in control order, is read from its screen text and gets
    // EVENT_Accepted; after the last, the window gets EVENT_Completed. The
    // pass stops without an event at a visible, enabled, required control
    // whose variable is empty (blank text, 0, no date): its tab comes forward
    // and it gets the focus. Text that cannot be read stops it with
    // EVENT_Rejected for that control.
    std::optional<Event> nextAcceptAllEvent();

    // Redisplays every control whose variable no longer holds what the
    // control last took from it; the entry being typed in keeps its text.
    void DISPLAY();
    // Rewrites one control from its variable.
    void DISPLAY(int control);
    // Reads every bound control's screen text into its variable (no events).
    void UPDATE();

    // The default button, which Enter presses from every tab of the window:
    // neither hidden nor disabled by the program; 0 = none.
    int defaultButton() const;
    // The control that has the keyboard focus; 0 = none.
    int focusedControl() const;
    // Queues an event for this window with a key code.
    void post(int event, int control, int keycode);
    // Presses a key into the window as if the user had pressed it (its
    // alerts, the help key, the focused control).
    void PRESSKEY(int keycode);
    // The help keyword of a control, else of the window.
    QString helpKeyword(int control) const;

    // Widgets, for the framework's components and tests: a control's widget
    // (nullptr for tabs, menus and items), the client area that controls are
    // placed on, and the widget that holds the window's place on screen.
    QWidget* widget(int control) const;
    QWidget* clientWidget() const;
    QWidget* placementWidget() const;
    // Pixels per dialog unit of the window's font.
    double dialogUnitX() const;
    double dialogUnitY() const;

    // Internal state shared with the framework's other parts.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The window whose widget tree holds widget, or nullptr.
Window* windowOf(const QWidget* widget);
// Every open window of the process, in the order they opened.
std::vector<Window*> openWindows();

}  // namespace kv::window
