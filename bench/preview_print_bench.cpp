// The print preview and printing of a long report against the floor of the
// same drawing done with a bare QPainter on a QPdfWriter: time until the
// preview shows its pages, the memory it then holds, and time to print every
// page to a PDF file through the printing path of the preview's Print button.
// Goal: printing within 2x of the floor.
//
// Usage: kv_bench_preview_print [pages] [texts per page]
// The PDF files go to a temporary directory here. Runs headless on Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/resident_memory.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_job.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"
#include "platform/window/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace kv;
using bench::residentKb;

// A text of a certificate's size at a place that differs from line to line.
void paintSheet(int page, int texts, QPainter& painter) {
    const double x = painter.device()->logicalDpiX() / 25.4;  // pixels per millimetre
    const double y = painter.device()->logicalDpiY() / 25.4;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(10);
    painter.setFont(font);
    for (int text = 0; text < texts; ++text) {
        const double left = 15 + (text % 3) * 60, top = 15 + (text / 3) * 7.5;
        painter.drawText(QRectF(left * x, top * y, 58 * x, 6 * y), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("СВИДЕТЕЛЬСТВО %1 / %2").arg(page + 1).arg(text + 1));
    }
}

window::Window* openPreview() {
    for (window::Window* w : window::openWindows())
        if (w->procedure() == QLatin1String("ReportPreview")) return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pageCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 100;
    QTemporaryDir directory(QStringLiteral("bench-XXXXXX"));

    report::PageSource pages;
    pages.pageCount = pageCount;
    pages.paintPage = [texts](int page, QPainter& painter) { paintSheet(page, texts, painter); };

    return threads::runMainThread([&] {
        const long memoryBefore = residentKb();
        QElapsedTimer clock;
        clock.start();
        threads::START([&] { report::PRINTPREVIEWCLASS().run(pages, QStringLiteral("Bench"), 100); }, 0);
        threads::waitUntil([] { return openPreview() != nullptr; });
        const qint64 previewMs = clock.elapsed();
        const long previewKb = residentKb() - memoryBefore;
        openPreview()->post(window::EVENT_CloseWindow, 0, 0);
        threads::waitFor(0);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(directory.filePath(QStringLiteral("printed.pdf")));
        report::prepareForReport(printer, pages, QStringLiteral("Bench"));
        clock.restart();
        const bool printed = report::printPages(printer, pages, report::chosenPages(printer, pageCount, 0), {});
        const qint64 printMs = clock.elapsed();

        QPdfWriter writer(directory.filePath(QStringLiteral("floor.pdf")));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        clock.restart();
        QPainter painter(&writer);
        for (int page = 0; page < pageCount; ++page) {
            if (page > 0) writer.newPage();
            paintSheet(page, texts, painter);
        }
        painter.end();
        const qint64 floorMs = clock.elapsed();

        std::printf("%d pages of %d texts\n", pageCount, texts);
        std::printf("preview shown:   %6lld ms, %ld kB more resident\n", previewMs, previewKb);
        std::printf("printed to PDF:  %6lld ms%s\n", printMs, printed ? "" : " (FAILED)");
        std::printf("floor, QPdfWriter: %4lld ms (printing %.2fx the floor)\n", floorMs,
                    floorMs > 0 ? double(printMs) / double(floorMs) : 0.0);
    });
}
