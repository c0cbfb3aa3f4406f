// The report engine on the front side of the certificate:
// - one certificate printed from a table of 1,000 and from one of 100,000
//   certificates, from the run's start to its pages: the run reads through
//   the key, so the two times should stay close;
// - 1,000 certificates of one number (1,000 pages), run and drawn to a PDF
//   file, beside a floor: the same records read with raw SQLite calls and
//   the same texts drawn at the same places with a bare QPainter.
// Resident memory is printed after each part.
//
// Usage: kv_bench_report [directory]
// The directory (default: a temporary one here) gets about 330 MB of data.
#include "data/dictionary.h"
#include "data/report_record.h"
#include "data/table_layouts.h"
#include "platform/errors/error_class.h"
#include "platform/report/paint_page.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_run.h"
#include "platform/text/packed_decimal.h"
#include "platform/text/picture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace kv;

const char* const kProcedure = "Print_F1_1";
constexpr int kResolutionDpi = 1200;
constexpr double kMmPerInch = 25.4;

double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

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
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(directory + "/FORMA1.sqlite").constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insert, nullptr);
    RecordBuffer record = certificate(0);
    for (int i = 0; i < count; ++i) {
        record.setNumber(FRM_NOMSV, number(i));
        sqlite3_bind_int64(insert, 1, number(i));
        sqlite3_bind_blob(insert, 2, record.bytes().data(), int(record.bytes().size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The printout of the certificates numbered number, to its pages.
report::ReportPages print(Tables& tables, const report::ReportLayout& layout, qint64 number) {
    text::PackedDecimal<5> nform;
    nform.set(number);
    RecordForReport record(tables.tables.FRM_RECORD);
    std::vector<report::Variable> uses;
    for (const report::UseSlot& slot : layout.uses) uses.push_back(report::Variable::field(slot.name));
    report::ReportRun run(layout, *tables.tables.RELATE_FORMA1, record,
                          {uses, {report::Variable::program("nform", nform.ref())}, 1, report::Order::Key,
                           QStringLiteral("nform=FRM:nomsv"), QStringLiteral("FRM:NOMSV")});
    while (run.step({}) == report::ReportRun::State::Running) {
    }
    return run.takePages();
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
    const double scale = kResolutionDpi / kMmPerInch;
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

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const report::ReportLayout layout = report::loadReportLayout(QLatin1String(kProcedure));

    std::printf("One certificate printed, start to pages ready (the faster of two runs):\n");
    double small = 0;
    for (const int count : {1000, 100000}) {
        const QString directory = root + QStringLiteral("/table%1").arg(count);
        fill(directory, count, [](int i) { return qint64(i) + 1; });
        Tables tables(directory);
        const double ms = std::min(timed([&] { print(tables, layout, count / 2); }),
                                   timed([&] { print(tables, layout, count / 2); }));
        if (count == 1000) small = ms;
        std::printf("  from %6d certificates %8.2f ms   %.2fx   resident %ld kB\n", count, ms, ms / small,
                    residentKb());
    }

    std::printf("1,000 certificates of one number, 1,000 pages:\n");
    const QString directory = root + QStringLiteral("/same");
    fill(directory, 1000, [](int) { return qint64(777); });
    Tables tables(directory);
    report::ReportPages pages;
    const double run = timed([&] { pages = print(tables, layout, 777); });
    const double pdf = timed([&] { report::writePdf(pages, root + "/ours.pdf"); });
    const double floor = timed([&] { floorPdf(directory, layout, 777, root + "/floor.pdf"); });
    std::printf("  run to pages ready        %8.1f ms (%zu pages)\n", run, pages.pages.size());
    std::printf("  pages to PDF              %8.1f ms\n", pdf);
    std::printf("  together                  %8.1f ms   floor %8.1f ms   %.2fx   resident %ld kB\n", run + pdf,
                floor, (run + pdf) / floor, residentKb());
    return 0;
}
