// The print preview and printing on the real report engine (its layout, run,
// page model, preview and painter): the report of issued certificates over
// generated certificates, run as a press of "Печать" runs it, on its own
// logical thread, through its progress window to its tiled preview.
// - A report of 1,000 pages: the resident memory its preview holds, a page,
//   more than before the report started (a one-page report has run first,
//   as an office has printed before, so the fonts and windows it loads are
//   there before).
// - The same 1,000 pages printed as the user prints them, by the preview's
//   Print button and the print dialog to a PDF file, from the dialog's OK to
//   the last page written, beside the floor: QPainter::drawText of every
//   text of the same pages at its place in its font onto a QPdfWriter of
//   the printer's resolution and sheet, nothing measured. The fastest of
//   three rounds each, taken in turn, so that a busy machine weighs on both.
// - A report of 10,000 pages: Page Down in its preview at 100 % and with all
//   its pages tiled, each from the key to the window painted anew, the
//   median of 50 steps each.
// Goals: printing within 1.3x the floor; a tiled Page Down within 3x one at
// 100 %; no more memory a page than before.
//
// Usage: kv_bench_preview_print [directory]
// The directory (default: a temporary one here) gets about 600 MB of data.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/bench_support.h"
#include "bench/issued_certificates.h"
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "globals/program_globals.h"
#include "platform/report/device_scale.h"
#include "platform/report/preview_canvas.h"
#include "platform/report/report_fonts.h"
#include "platform/window/printer_setup.h"
#include "print/issued_report.h"
#include "print/report_procedure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace kv;
using bench::residentKb;
using bench::timed;
constexpr auto day = bench::dayOf2011;

constexpr int kRounds = 3;
constexpr int kSteps = 50;
constexpr int kPerPage = 19;  // entries of the report on a page
constexpr int kFewPages = 1000, kManyPages = 10000;
constexpr double kPrintGoal = 1.3, kPageDownGoal = 3;

// Certificate 0 is dated 1 November, the next kFewPages pages' worth in
// October, the rest in September, up to kManyPages pages' worth in all.
constexpr int kCertificates = kManyPages * kPerPage + 1;
qint64 certificate(int i, RecordBuffer& record) {
    const qint32 issued = i == 0 ? day(11, 1) : i <= kFewPages * kPerPage ? day(10, 1 + i % 31) : day(9, 1 + i % 30);
    return bench::issuedCertificate(record, i + 1, issued);
}

void setPeriod(qint32 from, qint32 to) {
    D1.set(from);
    D2.set(to);
    COMMENT.setText(u"Выдано");
}

report::PreviewCanvas& canvasOf(const bench::ShownReport& report) {
    return *report.preview->placementWidget()->findChild<report::PreviewCanvas*>();
}

// The report of the period, started as "Печать" starts it, its preview shown.
bench::ShownReport startPeriod(qint32 from, qint32 to) {
    setPeriod(from, to);
    return bench::startReport(Rep_input1);
}

// The floor: every text of pages drawn where its box's corner puts it, its
// baseline an ascent below, in its face, onto a PDF file as the printer
// writes one. The faces and their ascents are made before the clock starts.
double drawTexts(const report::ReportPages& pages, const QString& pdf) {
    const QPrinter& printer = window::printer();
    QPdfWriter writer(pdf);
    writer.setResolution(printer.resolution());
    writer.setTitle(pages.title);
    writer.setPageLayout(QPageLayout(QPageSize(pages.sheet, QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Millimeter));
    const report::DeviceScale scale(writer);
    struct Face {
        QFont font;
        double ascentMm;
    };
    std::map<const report::TextStyle*, Face> faces;
    for (const report::Page& page : pages.pages)
        for (const report::PageItem& item : page.items)
            if (const auto* text = std::get_if<report::TextItem>(&item); text && !faces.count(text->style))
                faces[text->style] = {report::qFontOf(text->font()), report::ascentMm(text->font())};
    return timed([&] {
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            for (const report::PageItem& item : pages.pages[i].items) {
                const auto* text = std::get_if<report::TextItem>(&item);
                if (!text) continue;
                const Face& face = faces.at(text->style);
                if (painter.font() != face.font) painter.setFont(face.font);
                painter.drawText(scale.point(text->at + QPointF(0, face.ascentMm)), text->text());
            }
        }
        painter.end();
    });
}

struct Printing {
    double printMs = 1e12, floorMs = 1e12;
    double previewKbPerPage = 0;
};

// The report of kFewPages pages printed in rounds beside the floor; the
// memory a page is taken in the first round.
Printing printFewPages(const QString& root) {
    Printing figures;
    const long before = residentKb();
    for (int round = 0; round < kRounds; ++round) {
        const bench::ShownReport shown = startPeriod(day(10, 1), day(10, 31));
        const int pages = canvasOf(shown).pageCount();
        if (round == 0) figures.previewKbPerPage = double(residentKb() - before) / std::max(1, pages);
        if (pages != kFewPages) std::printf("  (the report made %d pages)\n", pages);
        figures.printMs =
            std::min(figures.printMs, bench::printFromPreview(shown.thread, root + QStringLiteral("/printed.pdf")));
        const report::ReportPages same = bench::pagesAlone(Rep_input1Description());
        figures.floorMs = std::min(figures.floorMs, drawTexts(same, root + QStringLiteral("/floor.pdf")));
    }
    return figures;
}

// Chooses a zoom from the preview's list, as the user does, and waits until
// the pages show at it.
void chooseZoom(const bench::ShownReport& shown, const QString& zoom) {
    auto* list = shown.preview->placementWidget()->findChild<QComboBox*>();
    const int index = list->findText(zoom);
    list->setCurrentIndex(index);
    emit list->activated(index);
    bench::waitUntilReady([&] { return report::zoomText(canvasOf(shown).zoom()) == zoom; });
    QCoreApplication::sendPostedEvents(shown.preview->placementWidget()->window(), QEvent::UpdateRequest);
}

// Milliseconds of each Page Down: the key pressed in the preview until the
// window is painted anew.
double medianPageDownMs(const bench::ShownReport& shown) {
    report::PreviewCanvas& canvas = canvasOf(shown);
    QWidget* top = canvas.window();
    QApplication::setActiveWindow(top);
    std::vector<double> steps;
    for (int step = 0; step < kSteps; ++step) {
        const int from = canvas.verticalScrollBar()->value();
        steps.push_back(timed([&] {
            QTest::keyClick(&canvas, Qt::Key_PageDown);
            while (canvas.verticalScrollBar()->value() == from) threads::waitFor(0);
            QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
        }));
        threads::waitFor(0);
    }
    std::nth_element(steps.begin(), steps.begin() + kSteps / 2, steps.end());
    return steps[kSteps / 2];
}

void benchmark(const QString& root) {
    Z2.setText(u"Калининский район");
    bench::loadDataFiles(root + QStringLiteral("/certificates"), forma1Layout(), kCertificates, certificate);
    bench::closeReport(startPeriod(day(11, 1), day(11, 1)));

    const Printing printing = printFewPages(root);
    const double printRatio = printing.printMs / printing.floorMs;
    std::printf("issued report %d pages: %.1f kB a page held while previewed\n", kFewPages,
                printing.previewKbPerPage);
    std::printf("print %d pages of the issued report: %.2fx drawing the same texts\n", kFewPages, printRatio);
    std::printf("  printed %.1f ms, the floor %.1f ms (the fastest of %d rounds each)\n", printing.printMs,
                printing.floorMs, kRounds);

    double firstPageMs = 0;
    bench::ShownReport many;
    firstPageMs = timed([&] { many = startPeriod(day(9, 1), day(10, 31)); });
    chooseZoom(many, QStringLiteral("100%"));
    const double atRealSize = medianPageDownMs(many);
    chooseZoom(many, QStringLiteral("All Pages"));
    const double tiled = medianPageDownMs(many);
    const int manyPages = canvasOf(many).pageCount();
    bench::closeReport(many);
    std::printf("tiled page down: %.2fx a page down at 100%%\n", tiled / atRealSize);
    std::printf("  %d pages, first shown in %.1f ms; Page Down %.2f ms tiled, %.2f ms at 100%% (the median of %d "
                "steps each)\n",
                manyPages, firstPageMs, tiled, atRealSize, kSteps);
    std::printf("  goals: printing within %.1fx the floor; a tiled Page Down within %.0fx one at 100%%\n", kPrintGoal,
                kPageDownGoal);
}

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmark(argc, argv, benchmark); }
