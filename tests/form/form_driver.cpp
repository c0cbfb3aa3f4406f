/*
 * Helpers that act on a window's controls the way a user would, through Qt Test's simulated keys
 * and mouse, and then call settle so the window can react. Controls are found by their number
 * through Window::widget.
 */
#include "tests/form/form_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <ostream>

namespace kv::test {

QLineEdit* lineEditOf(window::Window& window, int control) {
    // An editable combo box is typed into through its own line edit; Qt gives null for a
    // non-editable one. Any other control is assumed to be a QLineEdit.
    if (auto* combo = qobject_cast<QComboBox*>(window.widget(control))) return combo->lineEdit();
    return static_cast<QLineEdit*>(window.widget(control));
}

QString shownText(window::Window& window, int control) { return lineEditOf(window, control)->text(); }

void focusOn(window::Window& window, int control) {
    window.widget(control)->setFocus(Qt::OtherFocusReason);
    settle();
}

void typeInto(window::Window& window, int control, const QString& text) {
    focusOn(window, control);
    QLineEdit* entry = lineEditOf(window, control);
    // Selecting all makes the typed text replace what is shown.
    entry->selectAll();
    QTest::keyClicks(entry, text);
}

void typeText(window::Window& window, int control, const QString& text) {
    // Leaves the entry focused with its text selected, so the first character sent replaces it.
    typeInto(window, control, QString());
    // Each character is sent as text with Key_unknown, so characters that have no Qt key, such as
    // Cyrillic, still arrive.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, lineEditOf(window, control), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void click(window::Window& window, int control) { click(window.widget(control)); }

void pressHistoryKey(window::Window& window, int control) {
    focusOn(window, control);
    QTest::keyClick(window.widget(control), Qt::Key_H, Qt::ControlModifier);
    settle();
}

void closeBox(window::Window& window) {
    window.placementWidget()->close();
    settle();
}

BoxWords wordsOf(const errors::MessageBoxSpec& box) {
    return {box.title, box.text, box.buttons, box.defaultButton};
}

// Google Test finds this by name to print BoxWords in failure messages.
void PrintTo(const BoxWords& box, std::ostream* out) {
    *out << '{' << box.title.toStdString() << " / " << box.text.toStdString() << " / " << box.buttons << " / "
         << box.defaultButton << '}';
}

}  // namespace kv::test
