/*
 * Runs a window built from a layout: Impl keeps the controls in layout order with an index by
 * number and a map back from widgets, and every property, value and focus operation goes through
 * it. Values reach the screen through show(), which formats them by the control's picture and
 * records the raw bytes and the text shown; they come back through commit, UPDATE or the
 * accept-all pass, which compare the screen text with that record. Events go to the owning logical
 * thread's queue through post(). OPEN registers the window with its thread and the open registry
 * and disables the window below it; the destructor undoes both.
 */
#include "platform/window/window.h"

#include "platform/text/fixed_text.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/frame_host.h"
#include "platform/window/help.h"
#include "platform/window/icon_button.h"
#include "platform/window/keycodes.h"
#include "platform/window/owned_window.h"
#include "platform/window/picture_entry.h"
#include "platform/window/placement.h"
#include "platform/window/printer_setup.h"
#include "platform/window/window_impl.h"
#include "platform/window/window_input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

namespace kv::window {
namespace {

// Windows between OPEN and their destruction, in opening order; windowOf and openWindows read it.
std::vector<Window*>& openRegistry() {
    static std::vector<Window*> windows;
    return windows;
}

// Takes the first tab bar found inside the sheet's widget; callers dereference the result without
// a check.
QTabBar* barOfSheet(const ControlState& sheet) { return sheet.widget->findChild<QTabBar*>(); }

}  // namespace

// ---- Impl: lookup ----

ControlState* Window::Impl::find(int number) {
    // indexOf maps a control number to its position in controls; an unknown number gives nullptr.
    auto it = indexOf.constFind(number);
    return it == indexOf.constEnd() ? nullptr : &controls[std::size_t(*it)];
}

const ControlState* Window::Impl::find(int number) const {
    auto it = indexOf.constFind(number);
    return it == indexOf.constEnd() ? nullptr : &controls[std::size_t(*it)];
}

// Unlike find, an unknown number throws, naming the procedure and the number, so prop, setProp and
// their text forms throw for a control the window lacks.
ControlState& Window::Impl::at(int number) {
    if (ControlState* c = find(number)) return *c;
    throw std::out_of_range(QStringLiteral("Window %1 has no control %2")
                                .arg(layout.procedure).arg(number).toStdString());
}

// Walks up the object parents until the client area and answers the first one registered as a
// control; focus outside the controls, on the client itself or null gives 0.
int Window::Impl::controlAt(const QObject* widget) const {
    for (const QObject* o = widget; o && o != client; o = o->parent()) {
        auto it = controlOfWidget.constFind(o);
        if (it != controlOfWidget.constEnd()) return *it;
    }
    return 0;
}

int Window::defaultButton() const { return impl_->defaultButton(); }

// The first button in control order marked default in the layout whose widget exists and that
// neither it nor any ancestor has hidden or disabled; 0 when there is none.
int Window::Impl::defaultButton() const {
    for (const ControlState& c : controls)
        if (c.type == TYPE_Button && c.layout->isDefault && c.widget && !disabledByProgram(c) && !hiddenByProgram(c))
            return c.number;
    return 0;
}

// A negative keycode stands for the last key code seen. When the window's thread has no event
// queue the event is dropped.
void Window::Impl::post(int event, int control, int keycode) {
    if (ThreadEvents* events = ThreadEvents::of(thread))
        events->push({self, {event, control, keycode < 0 ? lastKeyCode : keycode}, nullptr});
}

void Window::Impl::showOnScreen() {
    // Cleared first so that a queued showIfWaiting after this does nothing.
    waitingToShow = false;
    if (Window* frame = frame_host::frame(); frame && frame != self) {
        QWidget& frameTop = *frame->placementWidget();
        // A window other than the frame is either owned by the frame or only kept above it,
        // depending on belongToFrame.
        if (belongsToFrame)
            makeOwned(*top, frameTop);
        else
            keepAbove(*top, frameTop);
    }
    if (!minimisable) window::offerNoMinimise(*top);
    top->show();
    top->raise();
}

// ---- Impl: look and state ----

void Window::Impl::applyLook(ControlState& c) {
    QWidget* widget = c.widget;
    if (!widget) return;
    // Starts from the base font and the application palette each time, so a colour set to
    // COLOR_NONE returns to the palette's default instead of keeping an earlier one.
    QFont font = c.baseFont;
    applyFontStyle(font, c.fontStyle);
    widget->setFont(font);
    QPalette palette = QApplication::palette(widget);
    if (c.fontColor != COLOR_NONE)
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, qColorOf(c.fontColor));
    if (c.color != COLOR_NONE)
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, qColorOf(c.color));
    else if (c.layout->transparent && c.type == TYPE_Entry)
        palette.setColor(QPalette::Base, Qt::transparent);  // what lies below shows through
    widget->setPalette(palette);
    // The background is filled only when a colour is set and the control is not transparent, and
    // never for entries, drop lists, drop combos or ellipses.
    const bool fills = c.color != COLOR_NONE && !c.layout->transparent && c.type != TYPE_Entry &&
                       c.type != TYPE_DropList && c.type != TYPE_DropCombo && c.type != TYPE_Ellipse;
    widget->setAutoFillBackground(fills);
}

bool Window::Impl::hiddenByProgram(const ControlState& c) const {
    // A control counts as hidden when it or any ancestor in the layout is; the walk ends where a
    // parent number names no control, such as 0.
    for (const ControlState* p = &c; p; p = find(p->layout->parent))
        if (p->hidden) return true;
    return false;
}

bool Window::Impl::disabledByProgram(const ControlState& c) const {
    for (const ControlState* p = &c; p; p = find(p->layout->parent))
        if (p->disabled) return true;
    return false;
}

// Every tab among the ancestors must be the current tab of its sheet; a tab whose sheet is not
// found does not hide anything.
bool Window::Impl::onShowingTab(const ControlState& c) const {
    for (const ControlState* p = &c; p; p = find(p->layout->parent)) {
        if (p->type != TYPE_Tab) continue;
        const ControlState* sheet = find(p->layout->parent);
        if (sheet && barOfSheet(*sheet)->currentIndex() != p->tabIndex) return false;
    }
    return true;
}

void Window::Impl::refreshVisibility(const ControlState* focusTarget) {
    for (ControlState& c : controls) {
        // Tabs and menu actions have no widget of their own to hide; a tab's visibility follows
        // only its own flag, not its ancestors'.
        if (c.type == TYPE_Tab) {
            if (const ControlState* sheet = find(c.layout->parent))
                barOfSheet(*sheet)->setTabVisible(c.tabIndex, !c.hidden);
        } else if (c.action) {
            c.action->setVisible(!c.hidden);
        }
    }
    // What appears is shown first and the focus leaves what goes in one step:
    // hiding the focused widget would make Qt pass the focus down the chain,
    // through every control still to be hidden, each selected and left in turn.
    std::vector<const ControlState*> appearing;
    // Collected here and hidden only after moveFocusFrom has placed the focus.
    std::vector<ControlState*> going;
    for (ControlState& c : controls) {
        // Actions and toolbars are skipped, the others become visible only when nothing hides them
        // and their tabs are showing.
        if (!c.widget || c.action || c.type == TYPE_Toolbar) continue;
        const bool visible = !hiddenByProgram(c) && onShowingTab(c);
        if (visible && c.widget->isHidden()) {
            c.widget->show();
            appearing.push_back(&c);
        } else if (!visible && !c.widget->isHidden()) {
            going.push_back(&c);
        }
    }
    moveFocusFrom(going, appearing, focusTarget);
    for (ControlState* c : going) c->widget->hide();
}

// Chooses the new focus: focusTarget when it is shown and takes focus; else, when the focused
// control is going, the first appearing tab stop, else the next tab stop after it in control
// order. With no candidate the focus is cleared.
void Window::Impl::moveFocusFrom(const std::vector<ControlState*>& going,
                                 const std::vector<const ControlState*>& appearing,
                                 const ControlState* focusTarget) {
    QWidget* focus = client ? client->window()->focusWidget() : nullptr;
    const ControlState* owner = find(controlAt(focus));
    const bool ownerGoes = owner && std::find(going.begin(), going.end(), owner) != going.end();
    auto shownTakingFocus = [this](const ControlState& c) { return takesFocus(c) && !c.widget->isHidden(); };
    auto tabStop = [&](const ControlState& c) {
        return shownTakingFocus(c) && (c.widget->focusPolicy() & Qt::TabFocus) &&
               std::find(going.begin(), going.end(), &c) == going.end();
    };
    const ControlState* target = nullptr;
    if (focusTarget && shownTakingFocus(*focusTarget)) {
        target = focusTarget;
    } else if (ownerGoes) {
        auto first = std::find_if(appearing.begin(), appearing.end(), [&](const ControlState* c) { return tabStop(*c); });
        if (first != appearing.end()) {
            target = *first;
        } else {
            // The next tab stop after the focused control, in control order.
            const std::size_t from = std::size_t(owner - controls.data());
            // Wraps around and stops before the focused control: with 5 controls and the focus on
            // the fourth, it tries positions 4, 0, 1 and 2.
            for (std::size_t step = 1; step < controls.size() && !target; ++step) {
                const ControlState& c = controls[(from + step) % controls.size()];
                if (tabStop(c)) target = &c;
            }
        }
    }
    if (target) {
        if (target->widget != focus) target->widget->setFocus(Qt::OtherFocusReason);
    } else if (ownerGoes) {
        focus->clearFocus();
    }
}

// Enabled means no ancestor nor the control itself is disabled by the program; tabs are switched
// on their sheet's bar and actions directly.
void Window::Impl::refreshEnabled() {
    for (ControlState& c : controls) {
        const bool enabled = !disabledByProgram(c);
        if (c.type == TYPE_Tab) {
            if (const ControlState* sheet = find(c.layout->parent))
                barOfSheet(*sheet)->setTabEnabled(c.tabIndex, enabled);
        } else if (c.action) {
            c.action->setEnabled(enabled);
        } else if (c.widget) {
            c.widget->setEnabled(enabled);
        }
    }
}

// Makes every tab above c current, inner tabs first. The bar's signals are blocked while it turns;
// once the visibility is settled with c as focus target, EVENT_NewSelection is posted for each
// sheet that turned.
void Window::Impl::bringTabForward(const ControlState& c) {
    std::vector<int> turned;  // sheets whose tab changed
    for (const ControlState* p = &c; p; p = find(p->layout->parent)) {
        if (p->type != TYPE_Tab) continue;
        const ControlState* sheet = find(p->layout->parent);
        if (!sheet || barOfSheet(*sheet)->currentIndex() == p->tabIndex) continue;
        const QSignalBlocker quiet(barOfSheet(*sheet));
        barOfSheet(*sheet)->setCurrentIndex(p->tabIndex);
        turned.push_back(sheet->number);
    }
    if (turned.empty()) return;
    refreshVisibility(&c);
    for (int sheet : turned) post(EVENT_NewSelection, sheet);
}

bool Window::Impl::takesFocus(const ControlState& c) const {
    // Only widgets directly in the client area count; whether the widget is hidden on screen is
    // not checked here.
    return c.widget && c.widget->parentWidget() == client && c.widget->focusPolicy() != Qt::NoFocus &&
           !hiddenByProgram(c) && !disabledByProgram(c);
}

// ---- Impl: variables ----

QString Window::Impl::screenText(const ControlState& c) const {
    // Entries and editable combos answer what is typed now; every other control answers the text
    // last shown.
    if (auto* entry = qobject_cast<QLineEdit*>(c.widget.data())) return entry->text();
    if (auto* combo = qobject_cast<QComboBox*>(c.widget.data()); combo && combo->isEditable())
        return combo->currentText();
    return c.shown;
}

// Without a value nothing changes; without a picture the text shown is empty.
void Window::Impl::show(ControlState& c) {
    if (!c.value) return;
    const QString text = c.picture ? text::format(*c.picture, *c.value) : QString();
    if (auto* combo = qobject_cast<QComboBox*>(c.widget.data())) {
        const QSignalBlocker quiet(combo);
        // A text no item matches gives index -1, which leaves the combo with no item chosen.
        const int index = combo->findText(text.trimmed());
        combo->setCurrentIndex(index);
        if (combo->isEditable()) static_cast<PictureEntry*>(combo->lineEdit())->setTextQuietly(text);
    } else if (auto* entry = qobject_cast<PictureEntry*>(c.widget.data())) {
        entry->setTextQuietly(text);
    } else if (auto* bar = qobject_cast<QProgressBar*>(c.widget.data())) {
        // A progress bar takes the number clamped to 0..100, so 150 shows as 100.
        bar->setValue(int(std::clamp<qint64>(c.value->number(), 0, 100)));
    }
    // taken lets DISPLAY tell a changed value; shown lets commit and UPDATE tell changed typing.
    c.taken = c.value->raw().toByteArray();
    c.shown = text;
}

// Unchanged when nothing is bound or the typed text equals the text shown. A true answer from
// text::storeEntry is a refusal and posts EVENT_Rejected; otherwise the value is shown again in
// its picture's form and EVENT_Accepted is posted.
CommitResult Window::Impl::commit(ControlState& c) {
    if (!c.value || !c.picture) return CommitResult::Unchanged;
    const QString typed = screenText(c);
    if (typed == c.shown) return CommitResult::Unchanged;
    if (text::storeEntry(*c.picture, typed, *c.value)) {
        post(EVENT_Rejected, c.number);
        return CommitResult::Refused;
    }
    show(c);
    post(EVENT_Accepted, c.number);
    return CommitResult::Stored;
}

// Text counts as empty when blank, a decimal at 0, a date at 0; the caller must make sure the
// control has a value.
bool Window::Impl::valueIsEmpty(const ControlState& c) const {
    switch (c.value->kind) {
    case text::ValueKind::Text: return text::isBlank(c.value->raw());
    case text::ValueKind::Decimal: return c.value->number() == 0;
    case text::ValueKind::Date: return c.value->date() == 0;
    }
    return false;
}

void Window::Impl::performAction(StandardAction action) {
    // The focus of the whole application, not only of this window, decides what Help, Cut, Copy
    // and Paste act on.
    QWidget* focus = QApplication::focusWidget();
    auto* entry = qobject_cast<QLineEdit*>(focus);
    switch (action) {
    case StandardAction::None: break;
    case StandardAction::Close: post(EVENT_CloseWindow, 0); break;
    // The focused control's help keyword, falling back to the window's.
    case StandardAction::Help: HELP(self->helpKeyword(controlAt(focus))); break;
    case StandardAction::PrintSetup: openPrinterSetup(top ? top->window() : nullptr); break;
    case StandardAction::Cut:
        // A picture entry cuts and pastes by its own methods; other line edits use Qt's.
        if (auto* picture = qobject_cast<PictureEntry*>(focus)) picture->cutQuietly();
        else if (entry) entry->cut();
        break;
    case StandardAction::Copy:
        if (entry) entry->copy();
        break;
    case StandardAction::Paste:
        if (auto* picture = qobject_cast<PictureEntry*>(focus)) picture->pasteChecked();
        else if (entry) entry->paste();
        break;
    }
}

// ---- Window ----

Window::Window(const QString& procedure, const Binder& binder) : Window(loadLayout(procedure), binder) {}

Window::Window(WindowLayout layout, const Binder& binder) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->layout = std::move(layout);
    // The window belongs to the logical thread that constructs it; events for it go to that
    // thread's queue.
    impl_->thread = ThreadEvents::current().thread();
    impl_->build(binder);
}

// Only an opened window is in the registry and its thread's list; after it leaves, its thread's
// new topmost window is enabled again.
Window::~Window() {
    Impl& w = *impl_;
    if (w.open) {
        auto& registry = openRegistry();
        registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
        frame_host::forget(this);
        if (ThreadEvents* events = ThreadEvents::of(w.thread)) {
            events->closed(this);
            events->dropEventsOf(this);
            if (Window* below = events->topmost()) below->placementWidget()->setEnabled(true);
        }
    }
    if (w.mdiArea) frame_host::detach(this);
    // A close-down request still waiting is answered once and its requester woken.
    if (w.closeDownReply && !w.closeDownReply->answered) {
        w.closeDownReply->answered = true;
        threads::wake(w.closeDownReply->requester);
    }
    w.input.reset();
    if (w.top) {
        // Hidden at once; the event loop deletes the widget later, after the input object is gone.
        w.top->hide();
        w.top->deleteLater();
    }
}

const WindowLayout& Window::layout() const { return impl_->layout; }
QString Window::procedure() const { return impl_->layout.procedure; }
int Window::thread() const { return impl_->thread; }
bool Window::isOpen() const { return impl_->open; }

void Window::OPEN() {
    Impl& w = *impl_;
    // A second OPEN does nothing.
    if (w.open) return;
    ThreadEvents& events = *ThreadEvents::of(w.thread);
    // Only the thread's topmost window stays enabled; the destructor enables it again.
    if (Window* below = events.topmost()) below->placementWidget()->setEnabled(false);
    events.opened(this);
    openRegistry().push_back(this);
    w.open = true;
    if (w.mdiArea) frame_host::attach(this, w.mdiArea);

    placeForOpening(*this);
    // A subwindow of the frame's area shows and becomes active at once.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w.top.data())) {
        sub->show();
        sub->mdiArea()->setActiveSubWindow(sub);
    } else {
        // A window manager places a window where it stands as it is first
        // shown, frame and all: a window of its own appears once its thread
        // waits, after its procedure has given it its saved place.
        w.waitingToShow = true;
        // Queued on the input object: it runs once the thread's event loop turns, and not at all
        // when the input object is destroyed before then.
        QMetaObject::invokeMethod(w.input.get(), [this] { showIfWaiting(); }, Qt::QueuedConnection);
    }
    // Keycode 0 rather than the last key code, since only a negative keycode takes that.
    w.post(EVENT_OpenWindow, 0, 0);
}

void Window::showIfWaiting() {
    if (impl_->waitingToShow) impl_->showOnScreen();
}

void Window::belongToFrame() { impl_->belongsToFrame = true; }

void Window::offerNoMinimise() { impl_->minimisable = false; }

bool Window::hasControl(int control) const { return impl_->find(control) != nullptr; }

std::vector<int> Window::controlNumbers() const {
    std::vector<int> numbers;
    for (const ControlState& c : impl_->controls) numbers.push_back(c.number);
    return numbers;
}

int Window::prop(int control, Prop prop) const {
    Impl& w = *impl_;
    // For the window itself only the timer, the hidden state and the layout's background colour
    // are answered; the rest read 0.
    if (control == 0) {
        switch (prop) {
        case PROP_Timer: return w.timerHundredths;
        case PROP_Hide: return w.top->isHidden() ? 1 : 0;
        case PROP_Color: return w.layout.background;
        default: return 0;
        }
    }
    const ControlState& c = w.at(control);
    switch (prop) {
    case PROP_Hide: return c.hidden ? 1 : 0;
    case PROP_Disable: return c.disabled ? 1 : 0;
    case PROP_ReadOnly: return c.readOnly ? 1 : 0;
    case PROP_Req: return c.required ? 1 : 0;
    case PROP_Type: return c.type;
    case PROP_Drop: return c.layout->drop;
    case PROP_FontStyle: return c.fontStyle;
    case PROP_Color: return c.color;
    case PROP_FontColor: return c.fontColor;
    case PROP_Selected:
        // 1-based: the first tab reads 1, and a non-sheet reads 0.
        return c.type == TYPE_Sheet ? barOfSheet(c)->currentIndex() + 1 : 0;
    case PROP_Progress:
        if (auto* bar = qobject_cast<QProgressBar*>(c.widget.data())) return bar->value();
        return 0;
    default: return 0;
    }
}

void Window::setProp(int control, Prop prop, int value) {
    Impl& w = *impl_;
    if (control == 0) {
        // For the window only the timer can be set; other properties are ignored.
        if (prop == PROP_Timer) w.input->setTimer(value);
        return;
    }
    ControlState& c = w.at(control);
    switch (prop) {
    case PROP_Hide:
        // Hide and Disable recompute the whole window, since a change reaches every descendant.
        c.hidden = value != 0;
        w.refreshVisibility();
        break;
    case PROP_Disable:
        c.disabled = value != 0;
        w.refreshEnabled();
        break;
    case PROP_ReadOnly:
        c.readOnly = value != 0;
        if (auto* entry = qobject_cast<QLineEdit*>(c.widget.data())) entry->setReadOnly(c.readOnly);
        if (auto* combo = qobject_cast<QComboBox*>(c.widget.data()); combo && combo->lineEdit())
            combo->lineEdit()->setReadOnly(c.readOnly);
        break;
    // Only recorded; the accept-all pass checks it.
    case PROP_Req: c.required = value != 0; break;
    case PROP_FontStyle:
        c.fontStyle = value;
        w.applyLook(c);
        break;
    case PROP_Color:
        c.color = value;
        w.applyLook(c);
        break;
    case PROP_FontColor:
        c.fontColor = value;
        w.applyLook(c);
        break;
    case PROP_Selected:
        // value 1 makes the first tab current; unlike bringTabForward the bar's signals are not
        // blocked.
        if (c.type == TYPE_Sheet) barOfSheet(c)->setCurrentIndex(value - 1);
        break;
    case PROP_Progress:
        if (auto* bar = qobject_cast<QProgressBar*>(c.widget.data())) bar->setValue(value);
        break;
    default: break;
    }
}

QString Window::propText(int control, Prop prop) const {
    Impl& w = *impl_;
    // The window's text is its title; any other window property answers empty text.
    if (control == 0) return prop == PROP_Text ? w.top->windowTitle() : QString();
    const ControlState& c = w.at(control);
    if (prop == PROP_Tip) return c.widget ? c.widget->toolTip() : QString();
    if (prop != PROP_Text) return QString();
    // The first match decides: action, tab, value on screen, icon button caption, button, label,
    // else the layout's text.
    if (c.action) return c.action->text();
    if (c.type == TYPE_Tab) return barOfSheet(*w.find(c.layout->parent))->tabText(c.tabIndex);
    if (c.value) return w.screenText(c);
    if (auto* button = qobject_cast<IconButton*>(c.widget.data())) return button->caption();
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget.data())) return button->text();
    if (auto* label = qobject_cast<QLabel*>(c.widget.data())) return label->text();
    return c.layout->text;
}

void Window::setPropText(int control, Prop prop, const QString& value) {
    Impl& w = *impl_;
    if (control == 0) {
        if (prop == PROP_Text) w.top->setWindowTitle(value);
        return;
    }
    ControlState& c = w.at(control);
    if (prop == PROP_Tip) {
        if (c.widget) c.widget->setToolTip(value);
        return;
    }
    if (prop != PROP_Text) return;
    // An entry's text is replaced without updating the text shown, so a later commit or UPDATE
    // takes it as typing.
    if (c.action) c.action->setText(value);
    else if (c.type == TYPE_Tab) barOfSheet(*w.find(c.layout->parent))->setTabText(c.tabIndex, value);
    else if (auto* button = qobject_cast<IconButton*>(c.widget.data())) button->setCaption(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(c.widget.data())) button->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(c.widget.data())) label->setText(value);
    else if (auto* entry = qobject_cast<PictureEntry*>(c.widget.data())) entry->setTextQuietly(value);
}

int Window::propAt(int control, Prop prop, int index) const {
    if (prop != PROP_Alrt) return 0;
    // Alerts map slot number to key code; an empty slot or any other property reads 0.
    const std::map<int, int>& alerts = control == 0 ? impl_->windowAlerts : impl_->at(control).alerts;
    auto it = alerts.find(index);
    return it == alerts.end() ? 0 : it->second;
}

void Window::setPropAt(int control, Prop prop, int index, int value) {
    if (prop != PROP_Alrt) return;
    std::map<int, int>& alerts = control == 0 ? impl_->windowAlerts : impl_->at(control).alerts;
    // Setting a slot to 0 frees it.
    if (value == 0) alerts.erase(index);
    else alerts[index] = value;
}

void Window::ALERT(int keycode) { ALERT(0, keycode); }

// A key code already alerted is left where it is; a new one takes the lowest free slot from 1, so
// with slots 1 and 3 used it goes to 2.
void Window::ALERT(int control, int keycode) {
    std::map<int, int>& alerts = control == 0 ? impl_->windowAlerts : impl_->at(control).alerts;
    for (const auto& entry : alerts)
        if (entry.second == keycode) return;
    int slot = 1;
    while (alerts.count(slot)) ++slot;
    alerts[slot] = keycode;
}

void Window::SELECT(int control) {
    Impl& w = *impl_;
    // Focuses the first control at or after the given one that takes focus, turning its tabs
    // forward; an unknown control selects nothing and the search does not wrap.
    auto start = std::find_if(w.controls.begin(), w.controls.end(),
                              [control](const ControlState& c) { return c.number == control; });
    for (auto it = start; it != w.controls.end(); ++it) {
        if (!w.takesFocus(*it)) continue;
        w.bringTabForward(*it);
        it->widget->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void Window::SELECT() {
    // Starts the accept-all pass at the first control; the woken thread then draws its events from
    // nextAcceptAllEvent.
    impl_->acceptAll = true;
    impl_->acceptAllNext = 0;
    threads::wake(impl_->thread);
}

bool Window::acceptAllRunning() const { return impl_->acceptAll; }

// Gives one event per call for the next control with a value. A refused store ends the pass with
// EVENT_Rejected; a required, empty control the program neither hides nor disables ends it with
// the focus there and no event; past the last control comes EVENT_Completed for control 0.
std::optional<Event> Window::nextAcceptAllEvent() {
    Impl& w = *impl_;
    if (!w.acceptAll) return std::nullopt;
    while (w.acceptAllNext < w.controls.size()) {
        ControlState& c = w.controls[w.acceptAllNext++];
        if (!c.value) continue;
        if (w.screenText(c) != c.shown && c.picture && text::storeEntry(*c.picture, w.screenText(c), *c.value)) {
            w.acceptAll = false;
            return Event{EVENT_Rejected, c.number, w.lastKeyCode};
        }
        if (w.screenText(c) != c.shown) w.show(c);
        if (c.required && !w.hiddenByProgram(c) && !w.disabledByProgram(c) && w.valueIsEmpty(c)) {
            w.acceptAll = false;
            w.bringTabForward(c);
            if (c.widget) c.widget->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        return Event{EVENT_Accepted, c.number, w.lastKeyCode};
    }
    w.acceptAll = false;
    return Event{EVENT_Completed, 0, w.lastKeyCode};
}

void Window::DISPLAY() {
    // Only values whose raw bytes differ from those last shown are shown again.
    for (ControlState& c : impl_->controls)
        if (c.value && c.value->raw() != QByteArrayView(c.taken)) impl_->show(c);
}

void Window::DISPLAY(int control) { impl_->show(impl_->at(control)); }

// Stores every changed entry without posting events; a refused text stays on screen as typed.
void Window::UPDATE() {
    for (ControlState& c : impl_->controls) {
        if (!c.value || !c.picture || impl_->screenText(c) == c.shown) continue;
        if (!text::storeEntry(*c.picture, impl_->screenText(c), *c.value)) impl_->show(c);
    }
}

int Window::focusedControl() const {
    Impl& w = *impl_;
    QWidget* focus = w.client ? w.client->window()->focusWidget() : nullptr;
    const int control = w.controlAt(focus);
    // When the focus is on no control, the number kept in focusControl is answered.
    return control != 0 ? control : w.focusControl;
}

void Window::post(int event, int control, int keycode) { impl_->post(event, control, keycode); }

// Key codes with no Qt key are ignored. Press and release are posted to the focused widget inside
// the client, else to the window, and handled once the event loop turns.
void Window::PRESSKEY(int keycode) {
    int key = 0, modifiers = 0;
    if (!qtKeyOf(keycode, key, modifiers)) return;
    QWidget* target = impl_->client->window()->focusWidget();
    if (!target || !impl_->client->isAncestorOf(target)) target = impl_->top;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers)));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers)));
}

QString Window::helpKeyword(int control) const {
    // An unknown control or one without a keyword falls back to the window's keyword.
    if (const ControlState* c = impl_->find(control); c && !c->layout->help.isEmpty()) return c->layout->help;
    return impl_->layout.help;
}

QWidget* Window::widget(int control) const {
    const ControlState* c = impl_->find(control);
    return c ? c->widget.data() : nullptr;
}

QWidget* Window::clientWidget() const { return impl_->client; }
QWidget* Window::placementWidget() const { return impl_->top; }
double Window::dialogUnitX() const { return impl_->units.x; }
double Window::dialogUnitY() const { return impl_->units.y; }

Window* windowOf(const QWidget* widget) {
    // Walks up from the widget and matches each ancestor against every open window's placement and
    // client widgets; closed windows are not found.
    for (const QWidget* p = widget; p; p = p->parentWidget())
        for (Window* window : openRegistry())
            if (p == window->placementWidget() || p == window->clientWidget()) return window;
    return nullptr;
}

// A copy, so opening or closing windows while it is used leaves it unchanged.
std::vector<Window*> openWindows() { return openRegistry(); }

}  // namespace kv::window
