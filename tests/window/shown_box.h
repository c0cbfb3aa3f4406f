#pragma once
// The program's real message boxes in a test: the presenter that shows them,
// installed while it lives, and whether a box shown has the keyboard focus.
#include "platform/window/message_box.h"
#include "tests/window/window_test_support.h"

#include <QMessageBox>

namespace kv::test {

class RealMessageBoxes {
public:
    RealMessageBoxes() { errors::setMessagePresenter(&presenter_); }
    ~RealMessageBoxes() { errors::setMessagePresenter(previous_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

private:
    window::QtMessagePresenter presenter_;
    errors::MessagePresenter* previous_ = errors::messagePresenter();  // not owned
};

// Whether the box has the keyboard focus: its window is the active one, and a
// key pressed goes to one of its buttons.
inline bool hasTheFocus(const QMessageBox* box) {
    return QApplication::activeWindow() == box && box->isAncestorOf(QApplication::focusWidget());
}

}  // namespace kv::test
