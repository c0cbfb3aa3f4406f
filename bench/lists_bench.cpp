// The animal lists and the report of issued certificates, run as the program
// runs them: the procedure on a logical thread of its own, its progress
// window reading on its timer, until its print preview shows the pages.
// - Rep_input1 over 100,000 certificates of which 1,000 fall in the period,
//   beside the floor: a raw SQLite scan of the same file reading every
//   record. Its ratio leaves out the progress window's first timer tick,
//   100 ms after it opens, which the program keeps and before which no
//   batch is read: the time from start to preview is printed with the tick
//   and, beside it, without.
// - Opis for a certificate of 50 animals among 1,000 and among 1,000,000
//   animals, side by side; then the run alone (no window, no timer) through
//   the key, and over the whole table as a filter that pins no key reads it.
// Resident memory is printed after each part. Times are the faster of two
// runs, so the data files are in the system's cache.
//
// Usage: kv_bench_lists [directory]
// The directory (default: a temporary one here) gets about 600 MB of data.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/bench_support.h"
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/text/day_number.h"
#include "platform/window/window_manager.h"
#include "print/animal_lists.h"
#include "print/issued_report.h"
#include "print/report_procedure.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace kv;
using bench::residentKb;
using bench::timed;

// How long the progress window waits for its first timer tick, in
// milliseconds: the report reads nothing meanwhile.
constexpr double kFirstTickMs = 100;
// The certificate whose animals the lists print.
constexpr qint64 kListed = 777;
constexpr int kListedAnimals = 50;

qint32 dayOf2011(int dayOfYear) { return *text::dayNumberOf(2011, 1, 1) + dayOfYear; }

// Certificate i is dated day i % 100 of 2011; every one is "Выдано".
qint64 certificate(int i, RecordBuffer& record) {
    record.clear();
    record.setNumber(FRM_NOMSV, i + 1);
    record.setDate(FRM_DATAVV, dayOf2011(i % 100));
    record.setText(FRM_COMMENT, u"Выдано");
    record.setText("FRM:Z2", u"Калининский район");
    record.setText("FRM:Z3", u"ГБУ Калининская СББЖ");
    record.setText("FRM:F1", u"ООО Заречье");
    record.setText("FRM:F2", u"общество с ограниченной ответственностью");
    record.setText("FRM:F3", u"г. Тверь, ул. Советская, д. 5");
    record.setText("FRM:F48", u"Петров И. С.");
    record.setText("FRM:F50", u"Иванова А. П.");
    return i + 1;
}

// Animals of count: every (count / 50)th is the listed certificate's, spread
// over the whole file; the others belong to certificates of 20 animals each.
std::function<qint64(int, RecordBuffer&)> animals(int count) {
    return [every = count / kListedAnimals](int i, RecordBuffer& record) {
        const qint64 nform = i % every == 0 ? kListed : 1000 + i / 20;
        record.clear();
        record.setNumber(ANI_NFORM, nform);
        record.setNumber(ANI_NPP, i % 20 + 1);
        record.setText(ANI_KICHKA, QStringLiteral("Зорька %1").arg(i));
        record.setText(ANI_INVENT, QStringLiteral("RU%1").arg(i, 9, 10, QChar(u'0')));
        return nform;
    };
}

// Starts the procedure on a logical thread of its own with REQUEST_Print (the
// register calls a list on its own thread, which waits meanwhile); answers
// the milliseconds until its print preview shows its first page, painted,
// then leaves the preview and waits for the thread's end.
double untilPreview(void (*procedure)()) {
    bench::ShownReport report;
    const double ms = timed([&] {
        report = bench::startReport([procedure] {
            GLOBALREQUEST() = window::REQUEST_Print;
            procedure();
        });
    });
    if (!report.preview) std::printf("  (the report ended without a preview)\n");
    bench::closeReport(report);
    return ms;
}

double fasterOfTwo(void (*procedure)()) { return std::min(untilPreview(procedure), untilPreview(procedure)); }

// The floor: every record of the file read with raw SQLite calls.
double rawScan(const QString& file) {
    return timed([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT pos, key, data FROM records ORDER BY pos", -1, &select, nullptr);
        long bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            sqlite3_column_blob(select, 2);
            bytes += sqlite3_column_bytes(select, 2);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        if (bytes == 0) std::printf("  (the file holds no records)\n");
    });
}

double fasterOfTwo(const ReportProcedure& procedure) {
    return std::min(bench::runAlone(procedure), bench::runAlone(procedure));
}

// Opis as the register runs it, but with filter.
ReportProcedure listWith(const QString& filter) {
    ReportProcedure list = OpisDescription();
    list.filter = filter;
    return list;
}

void benchReport(const QString& root) {
    const QString directory = root + QStringLiteral("/certificates");
    bench::loadDataFiles(directory, forma1Layout(), 100000, certificate);
    D1.set(dayOf2011(50));
    D2.set(dayOf2011(50));
    COMMENT.setText(u"Выдано");
    const double report = fasterOfTwo(&Rep_input1);
    const double alone = fasterOfTwo(Rep_input1Description());
    const double floor = std::min(rawScan(directory + "/FORMA1.sqlite"), rawScan(directory + "/FORMA1.sqlite"));
    const double withoutTick = report - kFirstTickMs;
    std::printf("Rep_input1, 1,000 of 100,000 certificates in the period:\n");
    std::printf("  start to preview shown %8.1f ms (%.1f ms without the first 100 ms tick)   run alone %8.1f ms   "
                "raw scan of every record %8.1f ms   %.2fx without the first tick   resident %ld kB\n",
                report, withoutTick, alone, floor, withoutTick / floor, residentKb());
}

void benchLists(const QString& root) {
    NFORM.set(kListed);
    DATAV.set(dayOf2011(50));
    P3.setText(u"ветеринарный врач");
    P4.setText(u"Иванова А. П.");
    const QString pinned = QStringLiteral("nform=ani:nform");
    const QString unpinned = QStringLiteral("(nform<=ani:nform) and (nform>=ani:nform)");
    struct Figures {
        double procedure, run, wholeTable;
    };
    std::vector<Figures> figures;
    std::printf("Opis, a certificate of %d animals:\n", kListedAnimals);
    for (const int count : {1000, 1000000}) {
        bench::loadDataFiles(root + QStringLiteral("/animals%1").arg(count), animLayout(), count, animals(count));
        const Figures f{fasterOfTwo(&Opis), fasterOfTwo(listWith(pinned)), fasterOfTwo(listWith(unpinned))};
        figures.push_back(f);
        std::printf("  among %7d animals: start to preview shown %7.1f ms (%.2fx)   run alone %7.2f ms (%.2fx)   "
                    "whole table read %8.1f ms   resident %ld kB\n",
                    count, f.procedure, f.procedure / figures.front().procedure, f.run, f.run / figures.front().run,
                    f.wholeTable, residentKb());
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmark(argc, argv, [](const QString& root) {
        Z1.setText(u"Тверская область");
        Z2.setText(u"Калининский район");
        Z3.setText(u"ГБУ Калининская СББЖ");
        Z4.setText(u"ветлечебница");
        benchReport(root);
        benchLists(root);
    });
}
