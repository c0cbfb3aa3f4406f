// What windows show: entries hold their font's line within their box, and
// buttons too small for their icon and text show the icon alone.
#include "platform/window/layout.h"
#include "platform/window/properties.h"
#include "platform/window/window.h"
#include "tests/window/layout_variables.h"
#include "tests/window/window_test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

TEST(EntryLook, EveryEntryOfTheProgramShowsItsLineDownToTheDescenders) {
    const QString sample = QStringLiteral("Ярославская обл., д. Рязанцево");
    for (const QString& name : QDir(QStringLiteral(":/layouts")).entryList()) {
        const WindowLayout layout = loadLayout(QFileInfo(name).completeBaseName());
        LayoutVariables variables(layout);
        for (const ControlLayout& c : layout.controls)
            if (!c.use.isEmpty() && variables.value(c.use).kind == text::ValueKind::Text)
                variables.value(c.use).setText(sample);
        Window window(layout, variables.binder());
        window.DISPLAY();
        for (int control : window.controlNumbers()) {
            auto* entry = qobject_cast<QLineEdit*>(window.widget(control));
            if (!entry || layout.control(control)->type != TYPE_Entry) continue;
            entry->grab();  // lays the line out as it is painted, on any tab
            const QFontMetrics metrics(entry->font());
            const int lineTop = entry->inputMethodQuery(Qt::ImCursorRectangle).toRect().top();
            const QString where = QStringLiteral("%1, control %2").arg(name).arg(control);
            // The line's bottom within the box; above, only the room over capital letters may go.
            EXPECT_LE(lineTop + metrics.height(), entry->height()) << where.toStdString();
            EXPECT_GE(lineTop + metrics.ascent() - metrics.capHeight(), 0) << where.toStdString();
        }
    }
}

// Buttons of 19 by 14 dialog units, as on the certificate form, and a wider one.
const char* const kButtonsLayout = R"({
 "window": {"at": [null, null, 200, 80], "font": {"name": "Arial CYR", "size": 8}},
 "controls": [
  {"number": 1, "kind": "button", "at": [5, 5, 19, 14], "text": "Button 6", "icon": "std_copy"},
  {"number": 2, "kind": "button", "at": [30, 5, 19, 14], "text": "&Помощь", "icon": "WAHELP"},
  {"number": 3, "kind": "button", "at": [55, 5, 80, 14], "text": "&Помощь", "icon": "WAHELP"},
  {"number": 4, "kind": "button", "at": [5, 25, 19, 14], "text": "Button 8"}
 ]})";

QAbstractButton* button(const Window& window, int control) {
    return static_cast<QAbstractButton*>(window.widget(control));
}

TEST(ButtonLook, ATextThatDoesNotFitBesideTheIconGivesWay) {
    Window window(parseLayout(kButtonsLayout, QStringLiteral("buttons")), {});
    window.clientWidget()->show();
    struct Case {
        int control;
        QString shown;
    };
    const std::vector<Case> cases{{1, ""}, {2, ""}, {3, "&Помощь"}, {4, "Button 8"}};
    for (const Case& c : cases) {
        EXPECT_EQ(button(window, c.control)->text(), c.shown) << c.control;
        EXPECT_EQ(window.propText(c.control, PROP_Text), window.layout().control(c.control)->text) << c.control;
    }
    EXPECT_EQ(button(window, 1)->accessibleName(), QStringLiteral("Button 6"));
    EXPECT_EQ(button(window, 2)->accessibleName(), QStringLiteral("Помощь"));
    EXPECT_EQ(button(window, 2)->shortcut(), QKeySequence(QStringLiteral("Alt+П")));

    window.setPropText(3, PROP_Text, QStringLiteral("Печать оборотной стороны корешка"));
    EXPECT_EQ(button(window, 3)->text(), QString());
    EXPECT_EQ(window.propText(3, PROP_Text), QStringLiteral("Печать оборотной стороны корешка"));

    button(window, 1)->resize(button(window, 1)->width() * 4, button(window, 1)->height());  // as a resizer may
    EXPECT_EQ(button(window, 1)->text(), QStringLiteral("Button 6"));
}

}  // namespace
}  // namespace kv::test
