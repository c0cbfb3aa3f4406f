#pragma once
// Message boxes on screen for the error managers: a box over the asking
// thread's topmost window (over the frame when the thread has none), with
// the keyboard focus, answering Return, Space and Esc as its buttons say.
// The asking window takes no input until the box is answered, while its
// thread waits through the scheduler; the other windows go on.
#include "platform/errors/message_presenter.h"

namespace kv::window {

class QtMessagePresenter : public errors::MessagePresenter {
public:
    // Shows the box and waits for the answer. Outside a logical thread
    // nothing can wait, and the default button answers.
    unsigned show(const errors::MessageBoxSpec& box) override;
};

}  // namespace kv::window
