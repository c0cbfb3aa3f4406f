// The certificate printout of the front side, run as the editor's print
// button runs it (its own logical thread, the progress window, the preview):
// - one certificate printed from a table of 1,000 and from one of 100,000
//   certificates, from the start to the preview ready: the run reads through
//   the key, so the two times should stay close (goal within 1.2x), with the
//   memory resident then;
// - 1,000 certificates of one number (1,000 pages): start to the preview
//   ready, then every page printed to a PDF file through the preview's Print
//   and the print dialog, beside a floor: the same records read with raw
//   SQLite calls and the same texts drawn at the same places with a bare
//   QPainter on a QPdfWriter (goal within 2x).
// The start to the preview includes the progress window's first timer
// event, 100 ms after it opens; the run alone is printed beside it.
//
// Usage: kv_bench_report [directory]
// The directory (default: a temporary one here) gets about 330 MB of data.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/bench_support.h"
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "data/table_layouts.h"
#include "platform/report/device_scale.h"
#include "platform/report/report_fonts.h"
#include "platform/text/picture.h"
#include "print/certificate_printouts.h"
#include "print/report_procedure.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace kv;
using bench::residentKb;
using bench::timed;

const char* const kProcedure = "Print_F1_1";
constexpr int kResolutionDpi = 1200;

// A certificate with every front-side field filled.
RecordBuffer certificate(qint64 number) {
    RecordBuffer record(forma1Layout());
    for (const FieldDef& field : forma1Layout().fields())
        if (field.kind == FieldKind::Text)
            record.setText(field.number, QStringLiteral("сведения о перевозке животных по области %1").arg(field.number));
    record.setNumber(FRM_NOMSV, number);
    record.setNumber(FRM_DAY, 15);
    record.setNumber(FRM_GOD, 11);
    return record;
}

// Makes directory the current one with the certificates numbered by
// number(i) in it, loaded in one transaction, as a bulk load.
void fill(const QString& directory, int count, const std::function<qint64(int)>& number) {
    const RecordBuffer filled = certificate(0);
    bench::loadDataFiles(directory, forma1Layout(), count, [&](int i, RecordBuffer& record) {
        record = filled;
        record.setNumber(FRM_NOMSV, number(i));
        return number(i);
    });
}

// The run alone, without its windows: the certificates of directory
// numbered number to their pages.
double runAlone(const QString& directory, qint64 number) {
    QDir::setCurrent(directory);
    return bench::runAlone(certificatePrintoutDescription(kProcedure), number);
}

// The printout of the certificates of directory numbered number, started as
// the print button starts it, once its preview is ready.
bench::ShownReport startPrintout(const QString& directory, qint64 number) {
    QDir::setCurrent(directory);
    return bench::startReport([number] { Print_F1_1(number); });
}

// The floor: the records of one number read with raw SQLite calls, and
// each front-side text drawn at its place with a bare QPainter.
void floorPdf(const QString& directory, const report::ReportLayout& layout, qint64 number, const QString& pdf) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(directory + "/FORMA1.sqlite").constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT data FROM records WHERE key = ?1 ORDER BY pos", -1, &select, nullptr);
    sqlite3_bind_int64(select, 1, number);

    QPdfWriter writer(pdf);
    writer.setResolution(kResolutionDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double scale = kResolutionDpi / report::kMmPerInch;
    RecordBuffer record(forma1Layout());
    bool first = true;
    while (sqlite3_step(select) == SQLITE_ROW) {
        if (!first) writer.newPage();
        first = false;
        record.setBytes(QByteArrayView(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                                       sqlite3_column_bytes(select, 0)));
        for (const report::ReportControl& control : layout.details.front().controls) {
            const text::ValueRef value = record.ref(control.use);
            const QString shown = text::format(*text::parsePicture(control.picture), value);
            painter.setFont(report::qFontOf(control.font));
            painter.drawText(QPointF(control.at.x * scale, (control.at.y + 3.5) * scale), shown);
        }
    }
    painter.end();
    sqlite3_finalize(select);
    sqlite3_close(db);
}

void benchmark(const QString& root) {
    const report::ReportLayout layout = report::loadReportLayout(QLatin1String(kProcedure));

    const std::vector<int> counts{1000, 100000};
    for (const int count : counts)
        fill(root + QStringLiteral("/table%1").arg(count), count, [](int i) { return qint64(i) + 1; });
    std::printf("One certificate printed, start to preview ready (the faster of two runs):\n");
    double small = 0;
    for (const int count : counts) {
        const QString directory = root + QStringLiteral("/table%1").arg(count);
        double ms = 1e9;
        long resident = 0, grown = 0;
        for (int run = 0; run < 2; ++run) {
            bench::ShownReport printout;
            const long before = residentKb();
            ms = std::min(ms, timed([&] { printout = startPrintout(directory, count / 2); }));
            resident = residentKb();
            grown = resident - before;
            bench::closeReport(printout);
        }
        if (count == counts.front()) small = ms;
        std::printf("  from %6d certificates %8.1f ms   %.2fx   (the run alone %.2f ms)   resident %ld kB, %+ld kB "
                    "while it ran\n",
                    count, ms, ms / small, runAlone(directory, count / 2), resident, grown);
    }

    std::printf("1,000 certificates of one number, 1,000 pages (the fastest of three rounds):\n");
    const QString directory = root + QStringLiteral("/same");
    fill(directory, 1000, [](int) { return qint64(777); });
    // The fastest of three rounds of each, taken in turn, so that a busy
    // machine weighs on ours and the floor alike.
    double preview = 1e9, printed = 1e9, floor = 1e9;
    long resident = 0;
    for (int round = 0; round < 3; ++round) {
        bench::ShownReport printout;
        preview = std::min(preview, timed([&] { printout = startPrintout(directory, 777); }));
        resident = std::max(resident, residentKb());
        printed = std::min(printed, timed([&] { bench::printFromPreview(printout.thread, root + "/ours.pdf"); }));
        floor = std::min(floor, timed([&] { floorPdf(directory, layout, 777, root + "/floor.pdf"); }));
    }
    std::printf("  floor: raw reads, bare QPainter to PDF  %8.1f ms\n", floor);
    std::printf("  start to preview ready                  %8.1f ms   %.2fx the floor   (the run alone %.1f ms)   "
                "resident %ld kB\n",
                preview, preview / floor, runAlone(directory, 777), resident);
    std::printf("  printed to PDF from the preview         %8.1f ms   %.2fx the floor\n", printed, printed / floor);
    std::printf("  the two together                        %8.1f ms   %.2fx the floor\n", preview + printed,
                (preview + printed) / floor);
}

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmark(argc, argv, benchmark); }
