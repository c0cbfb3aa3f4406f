#include "platform/window/print_dialog_width.h"

#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <initializer_list>

namespace kv::window {
namespace {

// What a line edit keeps inside its frame beside its text: two pixels
// either side, and one for the cursor after the last letter.
constexpr int kLineEditTextGap = 2 * 2 + 1;

// The width at which a line edit shows text whole, frame included.
int widthShowing(const QLineEdit& edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit.textMargins();
    const int textWidth = edit.fontMetrics().horizontalAdvance(text);
    const QSize content(textWidth + kLineEditTextGap + margins.left() + margins.right(), edit.sizeHint().height());
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, &edit).width();
}

// The widest the dialog may be: the screen it opens on, less its window
// frame (taken as wide as its parent's, before it has one of its own).
int roomOnScreen(const QPrintDialog& dialog) {
    const QWidget* parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QScreen* screen = parent ? parent->screen() : dialog.screen();
    const int frame = parent && parent->isVisible() ? parent->frameGeometry().width() - parent->width() : 0;
    return screen->availableGeometry().width() - frame;
}

// Makes the dialog's layouts measure anew the widgets whose widths were set
// since they last measured them.
void remeasure(QWidget& dialog, std::initializer_list<QWidget*> changed) {
    for (QLayout* layout : dialog.findChildren<QLayout*>()) layout->invalidate();
    for (QWidget* widget : changed)
        for (; widget && widget != &dialog; widget = widget->parentWidget()) widget->updateGeometry();
}

// Takes back up to excess pixels of the minimum width given to widget, down
// to the minimum it had of its own; what is left to take back.
int narrow(QWidget& widget, int ownMinimum, int excess) {
    const int taken = std::clamp(widget.minimumWidth() - ownMinimum, 0, excess);
    widget.setMinimumWidth(widget.minimumWidth() - taken);
    return excess - taken;
}

}  // namespace

void widenForNames(QPrintDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) return;
    const int printersOwn = printers->minimumSizeHint().width();
    const int fileOwn = file->minimumSizeHint().width();
    printers->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    printers->setMinimumWidth(std::max(printersOwn, printers->sizeHint().width()));
    file->setMinimumWidth(std::max(fileOwn, widthShowing(*file, file->text())));
    // The file's path gives way first: it scrolls in its field; a printer
    // is chosen by its name.
    const int excess = dialog.minimumSizeHint().width() - roomOnScreen(dialog);
    if (excess <= 0) return;
    narrow(*printers, printersOwn, narrow(*file, fileOwn, excess));
    remeasure(dialog, {file, printers});
}

}  // namespace kv::window
