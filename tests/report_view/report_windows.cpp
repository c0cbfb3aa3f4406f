#include "tests/report_view/report_windows.h"

#include "platform/report/preview_canvas.h"
#include "platform/report/preview_view.h"
#include "tests/report_view/preview_session.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>

namespace kv::test {

using namespace kv::window;

Window* windowOn(int thread, const QString& procedure) {
    for (Window* w : openWindows())
        if (w->thread() == thread && w->procedure() == procedure) return w;
    return nullptr;
}

Window* previewOn(int thread) { return windowOn(thread, QStringLiteral("ReportPreview")); }

report::PreviewCanvas& pagesOf(Window& preview) { return *preview.placementWidget()->findChild<report::PreviewCanvas*>(); }

namespace {

// Presses Print in the preview and answers the print dialog it opens.
QPrintDialog* askToPrint(Window& preview) {
    for (QAction* action : preview.placementWidget()->findChildren<QAction*>())
        if (action->data().toInt() == report::PREVIEW_Print) action->trigger();
    QPrintDialog* dialog = nullptr;
    settleUntil([&] { return (dialog = openPrintDialog()) != nullptr; });
    return dialog;
}

void pressOk(QPrintDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

}  // namespace

bool printFromPreview(Window& preview) {
    QPrintDialog* dialog = askToPrint(preview);
    if (!dialog) return false;
    pressOk(*dialog);
    return true;
}

bool printToFileFromPreview(Window& preview, const QString& pdfPath) {
    QPrintDialog* dialog = askToPrint(preview);
    if (!dialog) return false;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    const int toFile = printers ? printers->findText(QStringLiteral("(PDF)"), Qt::MatchEndsWith) : -1;
    if (toFile < 0 || !fileName) {
        dialog->reject();
        return false;
    }
    printers->setCurrentIndex(toFile);
    fileName->setText(pdfPath);
    pressOk(*dialog);
    return true;
}

}  // namespace kv::test
