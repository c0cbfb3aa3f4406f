/*
 * Finds a report's windows among the open ones by logical thread and procedure name, reaches the
 * preview's canvas through its placement widget, and drives printing as a user does: askToPrint
 * triggers the Print action and waits for the dialog, and printFromPreview then points that dialog
 * at a PDF file and confirms it.
 */
#include "tests/report_view/report_windows.h"

#include "platform/report/preview_canvas.h"
#include "platform/report/preview_view.h"
#include "tests/report_view/preview_session.h"
#include "tests/support/print_dialog_choices.h"

#include <QAction>
#include <QPrintDialog>

namespace kv::test {

using namespace kv::window;

Window* windowOn(int thread, const QString& procedure) {
    // The first window in openWindows() order that matches both the thread and the procedure is
    // returned.
    for (Window* w : openWindows())
        if (w->thread() == thread && w->procedure() == procedure) return w;
    return nullptr;
}

Window* previewOn(int thread) { return windowOn(thread, QStringLiteral("ReportPreview")); }

report::PreviewCanvas& pagesOf(Window& preview) { return *preview.placementWidget()->findChild<report::PreviewCanvas*>(); }

QPrintDialog* askToPrint(Window& preview) {
    // Every action whose data equals PREVIEW_Print is triggered, not only the first one found.
    for (QAction* action : preview.placementWidget()->findChildren<QAction*>())
        if (action->data().toInt() == report::PREVIEW_Print) action->trigger();
    QPrintDialog* dialog = nullptr;
    settleUntil([&] { return (dialog = openPrintDialog()) != nullptr; });
    return dialog;
}

QString printFromPreview(Window& preview, const QString& pdf) {
    QPrintDialog* dialog = askToPrint(preview);
    if (!dialog) return QString();
    // The file the dialog offers is read before choosePdfFile replaces it, so the caller learns
    // what was offered.
    const QString offered = pdfFileShown(*dialog);
    choosePdfFile(*dialog, pdf);
    pressOk(*dialog);
    return offered;
}

}  // namespace kv::test
