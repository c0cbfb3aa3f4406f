#include "tests/form/form_driver.h"

#include <QAbstractButton>
#include <QTest>
#include <ostream>

namespace kv::test {

window::Window* openWindowOf(const QString& procedure) {
    for (window::Window* w : window::openWindows())
        if (w->procedure() == procedure) return w;
    return nullptr;
}

QString shownText(window::Window& window, int control) {
    return static_cast<QLineEdit*>(window.widget(control))->text();
}

void focusOn(window::Window& window, int control) {
    window.widget(control)->setFocus(Qt::OtherFocusReason);
    settle();
}

void typeInto(window::Window& window, int control, const QString& text) {
    focusOn(window, control);
    auto* entry = static_cast<QLineEdit*>(window.widget(control));
    entry->selectAll();
    QTest::keyClicks(entry, text);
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

void PrintTo(const BoxWords& box, std::ostream* out) {
    *out << '{' << box.title.toStdString() << " / " << box.text.toStdString() << " / " << box.buttons << " / "
         << box.defaultButton << '}';
}

}  // namespace kv::test
