#include "tests/support/print_dialog_choices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

namespace kv::test {
namespace {

// The dialog's list of printers, with printing to a PDF file as its last entry.
QComboBox& printerList(const QPrintDialog& dialog) {
    return *dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

QLineEdit& fileName(const QPrintDialog& dialog) { return *dialog.findChild<QLineEdit*>(QStringLiteral("filename")); }

int pdfFileEntry(const QPrintDialog& dialog) {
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

void pressOk(QPrintDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

}  // namespace kv::test
