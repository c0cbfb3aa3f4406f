#include "platform/window/printer_setup.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace kv::window {

QPrinter& printer() {
    static QPrinter* const instance = new QPrinter(QPrinter::HighResolution);
    return *instance;
}

void openPrinterSetup(QWidget* parent) {
    auto* dialog = new QPrintDialog(&printer(), parent ? parent : QApplication::activeWindow());
    dialog->setWindowTitle(QStringLiteral("Print Setup"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

}  // namespace kv::window
