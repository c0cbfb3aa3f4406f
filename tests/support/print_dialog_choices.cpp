/*
 * Drives Qt's print dialog by reaching its child widgets through their object names: the printer
 * combo box "printers" and the file field "filename". Each helper assumes those widgets exist and
 * dereferences them directly. The checks of what is shown whole measure against the style's and
 * the font's pixel sizes instead of character counts.
 */
#include "tests/support/print_dialog_choices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace kv::test {
namespace {

// The dialog's list of printers, with printing to a PDF file as its last entry.
QComboBox& printerList(const QPrintDialog& dialog) {
    return *dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

QLineEdit& fileName(const QPrintDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("filename")); }

int pdfFileEntry(const QPrintDialog& dialog) {
    // Looks the entry up by its translated label, so it matches whatever language the dialog uses;
    // -1 when no entry has that label.
    return printerList(dialog).findText(QPrintDialog::tr("Print to File (PDF)"));
}

}  // namespace

bool choosePrinter(QPrintDialog& dialog, const QString& name) {
    const int entry = printerList(dialog).findText(name);
    if (entry < 0) return false;
    printerList(dialog).setCurrentIndex(entry);
    return true;
}

void choosePdfFile(QPrintDialog& dialog, const QString& path) {
    printerList(dialog).setCurrentIndex(pdfFileEntry(dialog));
    fileName(dialog).setText(path);
}

QString pdfFileShown(const QPrintDialog& dialog) { return fileName(dialog).text(); }

bool fileNameShownWhole(QPrintDialog& dialog) {
    QLineEdit& name = fileName(dialog);
    // Where the line edit draws its cursor; it scrolls its text as it paints.
    const auto cursorAt = [&name](int position) {
        // grab() paints the field, and painting scrolls its text to keep the cursor in view before
        // its rectangle is asked for.
        name.setCursorPosition(position);
        name.grab();
        return name.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect first = cursorAt(0);
    const QRect last = cursorAt(int(name.text().size()));
    // The name is whole when, with the cursor at its end, the first character is still at the
    // point measured at the start and the end cursor lies inside the field; a scroll would move
    // the text under the first point.
    return name.cursorPositionAt(first.center()) == 0 && name.rect().contains(last.center());
}

QStringList printersCutShort(const QPrintDialog& dialog) {
    const QComboBox& printers = printerList(dialog);
    QStyleOptionComboBox option;
    option.initFrom(&printers);
    option.editable = printers.isEditable();
    option.frame = printers.hasFrame();
    option.subControls = QStyle::SC_All;
    // The style draws the chosen entry a pixel inside this field on either side.
    const int room = printers.style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &printers)
                         .width() - 2;
    QStringList cut;
    for (int entry = 0; entry < printers.count(); ++entry)
        if (printers.fontMetrics().horizontalAdvance(printers.itemText(entry)) > room) cut << printers.itemText(entry);
    return cut;
}

void pressOk(QPrintDialog& dialog) {
    // Clicks the OK button of the first button box found in the dialog, as a user's mouse would.
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

}  // namespace kv::test
