#include "tests/report_view/report_windows.h"

#include "platform/report/preview_canvas.h"
#include "platform/report/preview_view.h"
#include "tests/report_view/preview_session.h"

#include <QAction>
#include <QDialogButtonBox>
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

bool printFromPreview(Window& preview) {
    for (QAction* action : preview.placementWidget()->findChildren<QAction*>())
        if (action->data().toInt() == report::PREVIEW_Print) action->trigger();
    QPrintDialog* dialog = nullptr;
    if (!settleUntil([&] { return (dialog = openPrintDialog()) != nullptr; })) return false;
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return true;
}

}  // namespace kv::test
