#include "platform/window/message_box.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"
#include "platform/window/owned_window.h"
#include "platform/window/window.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <array>
#include <memory>
#include <utility>

namespace kv::window {
namespace {

using errors::MessageBoxSpec;
using errors::MessageIcon;

constexpr std::array<std::pair<unsigned, QMessageBox::StandardButton>, 8> kButtons{{
    {errors::BUTTON_OK, QMessageBox::Ok},         {errors::BUTTON_YES, QMessageBox::Yes},
    {errors::BUTTON_NO, QMessageBox::No},         {errors::BUTTON_ABORT, QMessageBox::Abort},
    {errors::BUTTON_RETRY, QMessageBox::Retry},   {errors::BUTTON_IGNORE, QMessageBox::Ignore},
    {errors::BUTTON_CANCEL, QMessageBox::Cancel}, {errors::BUTTON_HELP, QMessageBox::Help},
}};

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Hand: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

unsigned bitOf(QMessageBox::StandardButton button) {
    for (const auto& [bit, qt] : kButtons)
        if (qt == button) return bit;
    return 0;
}

// The answer when the box is closed without a button: Cancel, else No, else
// the only button there is, else the default.
unsigned escapeAnswer(const MessageBoxSpec& spec) {
    if (spec.buttons & errors::BUTTON_CANCEL) return errors::BUTTON_CANCEL;
    if (spec.buttons & errors::BUTTON_NO) return errors::BUTTON_NO;
    return spec.defaultButton;
}

struct Answer {
    bool given = false;
    unsigned button = 0;
};

// The window a box stands over: the top-level window of the asking widget
// (the frame for a child window of the frame) while it shows, else the
// frame; nullptr before the frame shows.
QWidget* ownerFor(QWidget* asking) {
    if (asking && asking->window()->isVisible()) return asking->window();
    return frameOnScreen();
}

// Shows a box of the program over owner (nullptr: none), with the focus.
// The box deletes itself as it closes.
QMessageBox* showBox(const MessageBoxSpec& spec, QWidget* owner) {
    QMessageBox::StandardButtons buttons;
    for (const auto& [bit, qt] : kButtons)
        if (spec.buttons & bit) buttons |= qt;
    // Owned through the window system alone, not as a child widget: the owner
    // may be disabled while the box is up, and a child would be disabled with it.
    auto* box = new QMessageBox(qtIcon(spec.icon), spec.title, QString(spec.text).replace(QLatin1Char('|'), QLatin1Char('\n')),
                                buttons);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // No box holds a window by itself; a modal box (as a QMessageBox starts)
    // would hold the frame and every window that belongs to it.
    box->setWindowModality(Qt::NonModal);
    // The flags after the modality, which sets them anew, and before the
    // default button, which takes the focus they would reset.
    makeDialog(*box, owner);
    for (const auto& [bit, qt] : kButtons)
        if (spec.defaultButton == bit && (spec.buttons & bit)) box->setDefaultButton(qt);
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}

}  // namespace

unsigned QtMessagePresenter::show(const MessageBoxSpec& spec) {
    const int thread = threads::currentThread().number();
    if (thread == 0) return spec.defaultButton;

    Window* asking = ThreadEvents::current().topmost();
    // A window that waits to appear shows first, so the box stands over it
    // and not under it.
    if (asking) asking->showIfWaiting();
    QWidget* askingWidget = asking ? asking->placementWidget() : nullptr;
    // The asking window alone is held, by disabling it, so that the frame and
    // the other threads' windows go on.
    QPointer<QWidget> held = askingWidget;
    if (held) held->setEnabled(false);
    QMessageBox* box = showBox(spec, ownerFor(askingWidget));

    auto answer = std::make_shared<Answer>();
    QObject::connect(box, &QMessageBox::finished, box, [box, answer, thread, spec] {
        QAbstractButton* clicked = box->clickedButton();
        const unsigned bit = clicked ? bitOf(box->standardButton(clicked)) : 0;
        answer->button = bit != 0 ? bit : escapeAnswer(spec);
        answer->given = true;
        threads::wake(thread);
    });
    threads::waitUntil([answer] { return answer->given; });
    if (held) held->setEnabled(true);
    return answer->button;
}

void showNotice(const MessageBoxSpec& spec, QWidget* over) { showBox(spec, ownerFor(over)); }

}  // namespace kv::window
