#pragma once
// How the error manager shows a message box and gets the user's answer. The
// window layer installs a presenter that shows real, window-modal boxes while
// the asking logical thread waits; tests install a scripted one.
#include <QString>

namespace kv::errors {

enum class MessageIcon { None, Information, Question, Exclamation, Hand };

// Buttons as bits, as the message table names them.
enum MessageButton : unsigned {
    BUTTON_OK = 1, BUTTON_YES = 2, BUTTON_NO = 4, BUTTON_ABORT = 8,
    BUTTON_RETRY = 16, BUTTON_IGNORE = 32, BUTTON_CANCEL = 64, BUTTON_HELP = 128,
};

struct MessageBoxSpec {
    QString title;
    QString text;          // '|' separates lines, as in the message table
    MessageIcon icon = MessageIcon::None;
    unsigned buttons = BUTTON_OK;
    unsigned defaultButton = BUTTON_OK;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the box and returns the button pressed (one MessageButton bit).
    virtual unsigned show(const MessageBoxSpec& box) = 0;
};

// The process-wide presenter every ErrorClass uses; nullptr answers every box
// with its default button (headless use before the window layer is up).
void setMessagePresenter(MessagePresenter* presenter);
MessagePresenter* messagePresenter();

}  // namespace kv::errors
