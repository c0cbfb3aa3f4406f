/*
 * Paints the combo box as a flat field with a frame and an arrow, and passes wheel turns on to the
 * parent without handling them.
 */
#include "platform/window/drop_list.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace kv::window {

// Ignoring the event lets it go on to the parent, which scrolls instead.
void DropList::wheelEvent(QWheelEvent* event) { event->ignore(); }

void DropList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QStyleOption arrow = option;
    arrow.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    // An editable list's line edit draws its own text.
    if (!isEditable()) painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace kv::window
