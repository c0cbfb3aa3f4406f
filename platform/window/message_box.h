#pragma once
// Message boxes on screen for the error managers: a box over the asking
// thread's topmost window (over the frame when the thread has none), with
// the keyboard focus, answering Return, Space and Esc as its buttons say.
// The asking window takes no input until the box is answered, while its
// thread waits through the scheduler; the other windows go on.
#include "platform/errors/message_presenter.h"

class QWidget;

namespace kv::window {

class QtMessagePresenter : public errors::MessagePresenter {
public:
    // Shows the box and waits for the answer. Outside a logical thread
    // nothing can wait, and the default button answers.
    unsigned show(const errors::MessageBoxSpec& box) override;
};

// A box that nobody waits for, raised outside the logical threads (as a
// dialog closes): it comes up as the boxes above do, over the window of over
// (nullptr, or not on screen: over the frame), and holds no window. It goes
// as it is answered.
void showNotice(const errors::MessageBoxSpec& box, QWidget* over);

}  // namespace kv::window
