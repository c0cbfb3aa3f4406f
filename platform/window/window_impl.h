#pragma once
// The inside of a Window, shared by the files that build it, translate its
// input and run its properties. Not for procedures.
#include "platform/text/picture.h"
#include "platform/text/value_ref.h"
#include "platform/window/event_queue.h"
#include "platform/window/look.h"
#include "platform/window/window.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMainWindow;
class QMdiArea;
class QTabBar;
class QTimer;

namespace kv::window {

class WindowInput;

struct ControlState {
    const ControlLayout* layout = nullptr;  // in the window's layout; lives as long as the window
    int number = 0;
    ControlType type = TYPE_String;
    QPointer<QWidget> widget;  // owned by the window's widget tree; null for tabs, menus, items
    QPointer<QAction> action;  // menu items
    int tabIndex = -1;         // a tab's index in its sheet's bar
    std::optional<text::ValueRef> value;
    std::optional<text::Picture> picture;
    QByteArray taken;          // the variable's bytes when the control last showed or took them
    QString shown;             // the text it then showed
    bool hidden = false, disabled = false, readOnly = false, required = false;
    int fontStyle = FONT_Normal;
    std::int32_t color = COLOR_NONE;      // background
    std::int32_t fontColor = COLOR_NONE;  // text
    QFont baseFont;            // the font before PROP_FontStyle is applied
    std::map<int, int> alerts;  // slot -> key code
};

enum class CommitResult { Unchanged, Stored, Refused };

struct Window::Impl {
    Window* self = nullptr;
    WindowLayout layout;
    int thread = 0;
    QFont font;
    DialogUnits units;
    std::vector<ControlState> controls;  // in control order
    QHash<int, int> indexOf;             // control number -> index in controls
    QHash<const QObject*, int> controlOfWidget;
    QPointer<QWidget> client;       // where the controls sit
    QPointer<QWidget> top;          // the window's own top widget (subwindow, window, main window)
    QPointer<QMainWindow> mainWindow;  // frames only
    QPointer<QMdiArea> mdiArea;        // frames only
    std::unique_ptr<WindowInput> input;  // event filter and context of every connection
    QTimer* timer = nullptr;        // owned by input
    int timerHundredths = 0;
    std::map<int, int> windowAlerts;  // slot -> key code
    int lastKeyCode = 0;
    int focusControl = 0;           // the control last reported as selected
    bool open = false;
    bool waitingToShow = false;   // opened, not yet on screen
    bool belongsToFrame = false;
    bool minimisable = true;
    bool acceptAll = false;
    std::size_t acceptAllNext = 0;
    std::shared_ptr<CloseDownReply> closeDownReply;  // a closing frame waits on it

    ControlState* find(int number);
    const ControlState* find(int number) const;
    ControlState& at(int number);  // throws std::out_of_range naming the control

    // Building (window_build.cpp).
    void build(const Binder& binder);

    // Look and state.
    void applyLook(ControlState& c);
    bool hiddenByProgram(const ControlState& c) const;   // c or a parent hidden
    bool disabledByProgram(const ControlState& c) const;
    bool onShowingTab(const ControlState& c) const;
    // Shows and hides the widgets as the program's PROP_Hide and the sheets'
    // current tabs say. A focused control that goes hands the focus on once:
    // to focusTarget when given and shown, else to the first control that
    // appeared, else to the next in control order.
    void refreshVisibility(const ControlState* focusTarget = nullptr);
    void moveFocusFrom(const std::vector<ControlState*>& going, const std::vector<const ControlState*>& appearing,
                       const ControlState* focusTarget);
    void refreshEnabled();
    // Brings the tabs c lies on forward. A turn hands the focus straight to c
    // (when c takes it), so no control of the tab that goes is selected on
    // the way; each sheet turned reports EVENT_NewSelection.
    void bringTabForward(const ControlState& c);
    bool takesFocus(const ControlState& c) const;

    // Variables.
    void show(ControlState& c);
    CommitResult commit(ControlState& c);
    QString screenText(const ControlState& c) const;
    bool valueIsEmpty(const ControlState& c) const;

    void post(int event, int control, int keycode = -1);
    // Shows a window of its own on screen, over the frame it belongs with.
    void showOnScreen();
    int controlAt(const QObject* widget) const;
    int defaultButton() const;
    void performAction(StandardAction action);
};

}  // namespace kv::window
