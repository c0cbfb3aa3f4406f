#pragma once
// The drop-down list and combo box of a layout: a flat field in its
// background colour with a thin frame and the drop-down arrow, drawn as the
// entries are, so a highlight colour shows as it is and not as the style's
// shaded button. The wheel turned over it scrolls what it stands in and
// never changes its choice: an officer scrolling a form must not change a
// certificate's status in passing. A click or the keys choose.
#include <QComboBox>

namespace kv::window {

class DropList : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kv::window
