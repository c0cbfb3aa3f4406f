#pragma once
// Driving an open update window from the test: finding it, typing into its
// entries, pressing its buttons and keys, and reading what it shows.
#include "platform/errors/message_presenter.h"
#include "platform/window/window.h"
#include "tests/window/window_test_support.h"

#include <QLineEdit>
#include <QString>

namespace kv::test {

// The line an entry or an editable combo box is typed into.
QLineEdit* lineEditOf(window::Window& window, int control);
// What an entry shows.
QString shownText(window::Window& window, int control);
// Gives the control the focus, as a click into it would, and lets the
// window handle it.
void focusOn(window::Window& window, int control);
// Focuses an entry and types text over what it shows; the text is not yet
// confirmed.
void typeInto(window::Window& window, int control, const QString& text);
// The same as the keyboard types it, Cyrillic included.
void typeText(window::Window& window, int control, const QString& text);
// Clicks a button and lets the windows handle it.
void click(QWidget* button);
void click(window::Window& window, int control);
// Ctrl+H in a control.
void pressHistoryKey(window::Window& window, int control);
// Closes the window by its close box.
void closeBox(window::Window& window);

// The words and buttons of a message box, for comparing with what was shown.
struct BoxWords {
    QString title;
    QString text;
    unsigned buttons = 0;
    unsigned defaultButton = 0;
    bool operator==(const BoxWords&) const = default;
};
BoxWords wordsOf(const errors::MessageBoxSpec& box);
void PrintTo(const BoxWords& box, std::ostream* out);

}  // namespace kv::test
