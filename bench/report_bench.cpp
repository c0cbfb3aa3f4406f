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
#include "data/dictionary.h"
#include "data/report_record.h"
#include "data/table_layouts.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "platform/errors/error_class.h"
#include "platform/report/device_scale.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_run.h"
#include "platform/text/packed_decimal.h"
#include "platform/text/picture.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/window.h"
#include "print/certificate_printouts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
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

// One logical thread's tables in a directory of their own.
struct Tables {
    errors::ErrorClass errors;
    ThreadTables tables;
    DICTIONARY dictionary{tables, errors};
    explicit Tables(const QString& directory) {
        QDir().mkpath(directory);
        QDir::setCurrent(directory);
        tables.RELATE_FORMA1->OPEN();
    }
    ~Tables() { tables.RELATE_FORMA1->CLOSE(); }
};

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

// Adds certificates numbered by number(i) in one transaction, as a bulk load.
void fill(const QString& directory, int count, const std::function<qint64(int)>& number) {
    { Tables made(directory); }
    const RecordBuffer filled = certificate(0);
    bench::appendRecords(directory + "/FORMA1.sqlite", forma1Layout(), count, [&](int i, RecordBuffer& record) {
        record = filled;
        record.setNumber(FRM_NOMSV, number(i));
        return number(i);
    });
}

// The run alone, without its windows: the certificates numbered number to
// their pages.
double runAlone(const QString& directory, const report::ReportLayout& layout, qint64 number) {
    Tables tables(directory);
    text::PackedDecimal<5> nform;
    nform.set(number);
    RecordForReport record(tables.tables.FRM_RECORD);
    std::vector<report::Variable> uses;
    for (const report::UseSlot& slot : layout.uses) uses.push_back(report::Variable::field(slot.name));
    return timed([&] {
        report::ReportRun run(layout, *tables.tables.RELATE_FORMA1, record,
                              {uses, {report::Variable::program("nform", nform.ref())}, 1, report::Order::Key,
                               QStringLiteral("nform=FRM:nomsv"), QStringLiteral("FRM:NOMSV")});
        while (run.step({}) == report::ReportRun::State::Running) {
        }
        run.takePages();
    });
}

// The printout of the certificates numbered number, started as the print
// button starts it; answers once its preview is ready, with its thread.
int startPrintout(const QString& directory, qint64 number) {
    QDir::setCurrent(directory);
    const int thread = threads::START([number] { Print_F1_1(number); }, 25000);
    bench::waitForPreview(thread);
    return thread;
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
            int thread = 0;
            const long before = residentKb();
            ms = std::min(ms, timed([&] { thread = startPrintout(directory, count / 2); }));
            resident = residentKb();
            grown = resident - before;
            bench::shownPreview(thread)->post(window::EVENT_CloseWindow, 0, 0);
            bench::waitForEnd(thread);
        }
        if (count == counts.front()) small = ms;
        std::printf("  from %6d certificates %8.1f ms   %.2fx   (the run alone %.2f ms)   resident %ld kB, %+ld kB "
                    "while it ran\n",
                    count, ms, ms / small, runAlone(directory, layout, count / 2), resident, grown);
    }

    std::printf("1,000 certificates of one number, 1,000 pages (the fastest of three rounds):\n");
    const QString directory = root + QStringLiteral("/same");
    fill(directory, 1000, [](int) { return qint64(777); });
    // The fastest of three rounds of each, taken in turn, so that a busy
    // machine weighs on ours and the floor alike.
    double preview = 1e9, printed = 1e9, floor = 1e9;
    long resident = 0;
    for (int round = 0; round < 3; ++round) {
        int thread = 0;
        preview = std::min(preview, timed([&] { thread = startPrintout(directory, 777); }));
        resident = std::max(resident, residentKb());
        printed = std::min(printed, timed([&] { bench::printFromPreview(thread, root + "/ours.pdf"); }));
        floor = std::min(floor, timed([&] { floorPdf(directory, layout, 777, root + "/floor.pdf"); }));
    }
    std::printf("  floor: raw reads, bare QPainter to PDF  %8.1f ms\n", floor);
    std::printf("  start to preview ready                  %8.1f ms   %.2fx the floor   (the run alone %.1f ms)   "
                "resident %ld kB\n",
                preview, preview / floor, runAlone(directory, layout, 777), resident);
    std::printf("  printed to PDF from the preview         %8.1f ms   %.2fx the floor\n", printed, printed / floor);
    std::printf("  the two together                        %8.1f ms   %.2fx the floor\n", preview + printed,
                (preview + printed) / floor);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(root);
    installThreadSteps();
    constructINIMGR();
    const int exitCode = threads::runMainThread([&] {
        INIMGR().INIT(root + QStringLiteral("/Kvendar.INI"));
        benchmark(root);
        INIMGR().KILL();
    });
    destroyINIMGR();
    return exitCode;
}
