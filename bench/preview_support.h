#pragma once
// What the benchmarks that open a print preview share: starting a report as
// the program does, waiting for its preview to show, leaving it, and printing
// from it as the user does, through its Print button and the print dialog,
// to a PDF file.
#include "platform/report/preview_canvas.h"
#include "platform/report/preview_view.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/window.h"
#include "tests/support/print_dialog_choices.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QWidget>
#include <cstddef>
#include <functional>

namespace kv::bench {

// Waits until ready() holds, letting the other logical threads run: nothing
// wakes this thread when another one opens or ends a window.
inline void waitUntilReady(const std::function<bool()>& ready) {
    while (!ready()) threads::waitFor(1);
}

// The print preview shown by a logical thread, or nullptr.
inline window::Window* shownPreview(int thread) {
    for (window::Window* w : window::openWindows())
        if (w->thread() == thread && w->procedure() == QLatin1String("ReportPreview") &&
            w->placementWidget()->isVisible())
            return w;
    return nullptr;
}

// Waits until the thread's preview shows its first page, painted; nullptr
// when the thread ended without one.
inline window::Window* waitForPreview(int thread) {
    window::Window* preview = nullptr;
    waitUntilReady([&] { return (preview = shownPreview(thread)) || !threads::findThread(thread); });
    // The pages themselves, painted at once, whatever Qt painted already:
    // repainting the window alone may leave its opaque pages as they are.
    if (preview)
        for (auto* canvas : preview->placementWidget()->findChildren<report::PreviewCanvas*>())
            canvas->viewport()->repaint();
    return preview;
}

inline void waitForEnd(int thread) {
    waitUntilReady([thread] { return threads::findThread(thread) == nullptr; });
}

// Bytes of stack the program starts a report's thread with.
constexpr std::size_t kReportStackBytes = 25000;

// A report started as the program starts one, with its preview shown.
struct ShownReport {
    int thread = 0;
    window::Window* preview = nullptr;  // the thread's; nullptr when the report ended without one
};

// Starts report on a logical thread of its own, as the program starts a
// printout, and waits until its preview shows its first page, painted.
inline ShownReport startReport(const std::function<void()>& report) {
    const int thread = threads::START(report, kReportStackBytes);
    return {thread, waitForPreview(thread)};
}

// Leaves the report's preview and waits for the report's thread to end.
inline void closeReport(const ShownReport& report) {
    if (report.preview) report.preview->post(window::EVENT_CloseWindow, 0, 0);
    waitForEnd(report.thread);
}

// Presses Print in the thread's preview and, in the print dialog, prints
// every page to the PDF file pdf; answers once the preview has closed after
// printing, with the milliseconds from the dialog's OK until then.
inline double printFromPreview(int thread, const QString& pdf) {
    for (QAction* action : shownPreview(thread)->placementWidget()->findChildren<QAction*>())
        if (action->data().toInt() == report::PREVIEW_Print) action->trigger();
    QPrintDialog* dialog = nullptr;
    waitUntilReady([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if ((dialog = qobject_cast<QPrintDialog*>(widget)) && dialog->isVisible()) return true;
        return false;
    });
    test::choosePdfFile(*dialog, pdf);
    QElapsedTimer printing;
    printing.start();
    dialog->accept();
    waitForEnd(thread);
    return double(printing.nsecsElapsed()) / 1e6;
}

}  // namespace kv::bench
