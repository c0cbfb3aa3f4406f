#include "platform/window/message_box.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"
#include "platform/window/standard_dialogs.h"
#include "platform/window/window.h"

#include <QAbstractButton>
#include <QApplication>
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

}  // namespace

unsigned QtMessagePresenter::show(const MessageBoxSpec& spec) {
    const int thread = threads::currentThread().number();
    if (thread == 0) return spec.defaultButton;

    Window* asking = ThreadEvents::current().topmost();
    QPointer<QWidget> held = asking ? asking->placementWidget() : nullptr;
    QWidget* parent = held ? held->window() : QApplication::activeWindow();

    QMessageBox::StandardButtons buttons;
    for (const auto& [bit, qt] : kButtons)
        if (spec.buttons & bit) buttons |= qt;
    auto* box = new QMessageBox(qtIcon(spec.icon), spec.title, QString(spec.text).replace(QLatin1Char('|'), QLatin1Char('\n')),
                                buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [bit, qt] : kButtons)
        if (spec.defaultButton == bit && (spec.buttons & bit)) box->setDefaultButton(qt);

    // A child window of the frame is held by disabling it alone, so that the
    // frame and the other threads' windows go on; a window of its own is
    // held by the box's modality.
    // A thread without a window of its own holds nothing but itself.
    const bool holdByDisabling = held && !held->isWindow();
    if (holdByDisabling) held->setEnabled(false);
    else box->setWindowModality(held ? Qt::WindowModal : Qt::NonModal);
    box->setWindowFlags(kDialogFlags);  // after the modality, which sets them anew

    auto answer = std::make_shared<Answer>();
    QObject::connect(box, &QMessageBox::finished, box, [box, answer, thread, spec] {
        QAbstractButton* clicked = box->clickedButton();
        const unsigned bit = clicked ? bitOf(box->standardButton(clicked)) : 0;
        answer->button = bit != 0 ? bit : escapeAnswer(spec);
        answer->given = true;
        threads::wake(thread);
    });
    box->open();
    threads::waitUntil([answer] { return answer->given; });
    if (holdByDisabling && held) held->setEnabled(true);
    return answer->button;
}

}  // namespace kv::window
