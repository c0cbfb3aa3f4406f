// The report of issued certificates over 100,000 certificates, all but one
// within the period: 5,000 pages, run as a press of "Печать" runs it (its
// own logical thread, the progress window, the tiled preview). Measured
// against the resident memory of the program before it: the peak while the
// report runs and its preview shows, and what stays once the preview is
// closed. A one-page report of the certificate outside the period runs first,
// as an office has printed before, so that the fonts and windows it loads
// are there before.
// Goals: the peak within 100 MB of before; back within 20 MB once closed.
//
// Usage: kv_bench_period_report [directory]
// The directory (default: a temporary one here) gets about 330 MB of data.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/bench_support.h"
#include "bench/issued_certificates.h"
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "platform/report/preview_canvas.h"
#include "print/issued_report.h"

#include <QWidget>

#include <cstdio>

namespace {

using namespace kv;
using bench::residentKb;
constexpr auto day = bench::dayOf2011;

constexpr int kCertificates = 100000;
constexpr long kPeakGoalKb = 100 * 1024;
constexpr long kClosedGoalKb = 20 * 1024;

// Certificate i: the first dated 1 October, every other one a day of
// September.
qint64 certificate(int i, RecordBuffer& record) {
    return bench::issuedCertificate(record, i + 1, i == 0 ? day(10, 1) : day(9, 1 + i % 30));
}

struct Run {
    double previewMs = 0;  // from the start until the preview shows
    int pages = 0;
};

// The report of the period from to, as "Печать" starts it, until its preview
// shows; then the preview is closed and the report's thread waited for.
Run printPeriod(qint32 from, qint32 to) {
    D1.set(from);
    D2.set(to);
    COMMENT.setText(u"Выдано");
    Run run;
    bench::ShownReport shown;
    run.previewMs = bench::timed([&] { shown = bench::startReport(Rep_input1); });
    if (shown.preview) run.pages = shown.preview->placementWidget()->findChild<report::PreviewCanvas*>()->pageCount();
    bench::closeReport(shown);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmark(argc, argv, [](const QString& root) {
        Z2.setText(u"Калининский район");
        bench::loadDataFiles(root + QStringLiteral("/certificates"), forma1Layout(), kCertificates, certificate);
        const Run first = printPeriod(day(10, 1), day(10, 1));
        const long before = residentKb();
        bench::resetPeakResident();
        const Run run = printPeriod(day(9, 1), day(9, 30));
        const long peak = bench::peakResidentKb() - before;
        threads::waitFor(0);  // the closed preview's widgets deleted
        const long after = residentKb() - before;
        std::printf("Rep_input1, %d of %d certificates in the period, %d pages (a report of %d page first, "
                    "%.1f ms):\n",
                    kCertificates - 1, kCertificates, run.pages, first.pages, first.previewMs);
        std::printf("  start to preview shown %8.1f ms   resident before %ld kB\n", run.previewMs, before);
        std::printf("  goal: peak within %ld kB of before: %ld kB more\n", kPeakGoalKb, peak);
        std::printf("  goal: within %ld kB of before once the preview is closed: %ld kB more\n", kClosedGoalKb,
                    after);
    });
}
