#pragma once
// A frame window with the thirteen toolbar buttons 3001..3013 on a logical
// thread of its own: child windows open in its client area, the toolbar
// registry has buttons to set, and a press of an enabled button reaches the
// thread of the active window as EVENT_Accepted with the button's number.
#include "platform/window/window.h"

class QAbstractButton;

namespace kv::test {

class StandInFrame {
public:
    // Opens the frame and waits until it is open.
    StandInFrame();
    // Closes it and waits until its thread has ended.
    ~StandInFrame();
    StandInFrame(const StandInFrame&) = delete;
    StandInFrame& operator=(const StandInFrame&) = delete;

    window::Window& window() { return *window_; }
    // The toolbar button of a number (3001..3013).
    QAbstractButton* button(int number) const;

private:
    window::Window* window_ = nullptr;  // lives on the frame thread's stack
    int thread_ = 0;
};

}  // namespace kv::test
