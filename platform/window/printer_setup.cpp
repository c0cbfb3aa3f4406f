#include "platform/window/printer_setup.h"

#include "platform/window/standard_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace kv::window {
namespace {

// What Qt calls an OK button in the language it speaks.
QString okText() {
    const QDialogButtonBox standard(QDialogButtonBox::Ok);
    return standard.button(QDialogButtonBox::Ok)->text();
}

}  // namespace

QPrinter& printer() {
    static QPrinter* const instance = new QPrinter(QPrinter::HighResolution);
    return *instance;
}

void openPrinterSetup(QWidget* parent) {
    auto* dialog = new QPrintDialog(&printer(), parent ? parent : QApplication::activeWindow());
    dialog->setWindowTitle(QStringLiteral("Настройки принтера"));
    dialog->setWindowFlags(kDialogFlags);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The setup only keeps the choice; nothing prints from here.
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
        if (QPushButton* keep = buttons->button(QDialogButtonBox::Ok)) keep->setText(okText());
    dialog->open();
}

}  // namespace kv::window
