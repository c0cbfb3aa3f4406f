// The print preview and printing of a long report against the floor of the
// same drawing done with a bare QPainter on a QPdfWriter. The pages are
// ready when the clock starts, as a report's are once its last record is
// read. Measured: the time until the preview shows its first page and the
// memory it then holds more than before it; the time from the start through
// the preview to every page printed to a PDF file as the user prints, by the
// preview's Print button and the print dialog; and a preview of 10,000
// pages until it shows.
// Goals: a 1,000-page preview holds at most 5 MB more; start, preview and
// printing within 1.5x of the floor; 10,000 pages show within 1 s.
//
// Usage: kv_bench_preview_print [pages] [texts per page]
// The PDF files go to a temporary directory here. Runs headless on Qt's
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "platform/report/device_scale.h"
#include "platform/report/preview_window.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;
using bench::residentKb;

// A text of a certificate's size at a place that differs from line to line.
void paintSheet(int page, int texts, QPainter& painter) {
    const report::DeviceScale scale(*painter.device());
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(10);
    painter.setFont(font);
    for (int text = 0; text < texts; ++text) {
        const double left = 15 + (text % 3) * 60, top = 15 + (text / 3) * 7.5;
        painter.drawText(scale.rect(QRectF(left, top, 58, 6)), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("СВИДЕТЕЛЬСТВО %1 / %2").arg(page + 1).arg(text + 1));
    }
}

// Pages of texts as a report hands them to its preview.
report::PageSource pagesOf(int pageCount, int texts) {
    report::PageSource pages;
    pages.pageCount = pageCount;
    pages.paintPage = [texts](int page, QPainter& painter) { paintSheet(page, texts, painter); };
    return pages;
}

// Starts a preview of pages on a logical thread of its own, as a report does.
int startPreview(const report::PageSource& pages) {
    return threads::START([&pages] { report::PRINTPREVIEWCLASS().run(pages, QStringLiteral("Bench"), 100); }, 0);
}

constexpr int kRounds = 3;
constexpr int kManyPages = 10000;
constexpr long kPreviewGoalKb = 5 * 1024;
constexpr double kPrintingGoal = 1.5;
constexpr qint64 kManyPagesGoalMs = 1000;

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pageCount = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int texts = argc > 2 ? std::atoi(argv[2]) : 100;
    QTemporaryDir directory(QStringLiteral("bench-XXXXXX"));
    const report::PageSource pages = pagesOf(pageCount, texts);

    return threads::runMainThread([&] {
        // The process's first window loads the fonts and the window system's
        // resources, as the program's frame has done before any preview.
        const long memoryAtStart = residentKb();
        const report::PageSource one = pagesOf(1, texts);
        const int first = startPreview(one);
        if (window::Window* shown = bench::waitForPreview(first)) shown->post(window::EVENT_CloseWindow, 0, 0);
        bench::waitForEnd(first);
        const long firstWindowKb = residentKb() - memoryAtStart;

        // The fastest of three rounds of each, taken in turn, so that a busy
        // machine weighs on the preview and the floor alike.
        qint64 previewMs = 0, printMs = 0, floorMs = 0;
        long previewKb = 0;
        bool printedAll = true;
        for (int round = 0; round < kRounds; ++round) {
            const long memoryBefore = residentKb();
            QElapsedTimer clock;
            clock.start();
            const int thread = startPreview(pages);
            const bool shown = bench::waitForPreview(thread) != nullptr;
            const qint64 shownMs = clock.elapsed();
            const long shownKb = residentKb() - memoryBefore;
            const QString printed = directory.filePath(QStringLiteral("printed%1.pdf").arg(round));
            if (shown) bench::printFromPreview(thread, printed);
            const qint64 printedMs = clock.elapsed();
            printedAll = printedAll && shown && QFile::exists(printed);

            QPdfWriter writer(directory.filePath(QStringLiteral("floor%1.pdf").arg(round)));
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
            const qint64 paintedMs = clock.elapsed();
            if (round == 0) previewKb = shownKb;
            previewMs = round == 0 ? shownMs : std::min(previewMs, shownMs);
            printMs = round == 0 ? printedMs : std::min(printMs, printedMs);
            floorMs = round == 0 ? paintedMs : std::min(floorMs, paintedMs);
        }
        const double ratio = floorMs > 0 ? double(printMs) / double(floorMs) : 0.0;

        const report::PageSource many = pagesOf(kManyPages, texts);
        QElapsedTimer clock;
        clock.start();
        const int manyThread = startPreview(many);
        window::Window* manyShown = bench::waitForPreview(manyThread);
        const qint64 manyMs = clock.elapsed();
        if (manyShown) manyShown->post(window::EVENT_CloseWindow, 0, 0);
        bench::waitForEnd(manyThread);

        std::printf("%d pages of %d texts\n", pageCount, texts);
        std::printf("preview shown:   %6lld ms, %ld kB more resident\n", previewMs, previewKb);
        std::printf("printed to PDF:  %6lld ms%s\n", printMs, printedAll ? "" : " (FAILED)");
        std::printf("floor, QPdfWriter: %4lld ms (printing %.2fx the floor)\n", floorMs, ratio);
        std::printf("  the fastest of %d rounds; printed to PDF counts from the start through the preview, its Print "
                    "button and the print dialog to the last page written\n",
                    kRounds);
        std::printf("  the process's first window, a one-page preview, loaded fonts and resources: %ld kB more "
                    "resident before the rounds\n",
                    firstWindowKb);
        std::printf("  goal: a 1,000-page preview holds at most %ld kB more: %d pages hold %ld kB more\n",
                    kPreviewGoalKb, pageCount, previewKb);
        std::printf("  goal: start, preview and printing within %.1fx the floor: %.2fx\n", kPrintingGoal, ratio);
        std::printf("  goal: %d pages show within %lld ms of the last record read: preview shown in %lld ms\n",
                    kManyPages, kManyPagesGoalMs, manyMs);
    });
}
