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
// Usage: QT_QPA_PLATFORM=offscreen kv_bench_period_report [directory]
// The directory (default: a temporary one here) gets about 330 MB of data.
#include "bench/bench_support.h"
#include "bench/preview_support.h"
#include "bench/resident_memory.h"
#include "data/dictionary.h"
#include "data/table_layouts.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "platform/report/preview_canvas.h"
#include "platform/text/day_number.h"
#include "platform/threads/logical_thread.h"
#include "print/issued_report.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

using namespace kv;
using bench::residentKb;

constexpr int kCertificates = 100000;
// Bytes of stack the period window starts a report's thread with.
constexpr std::size_t kStackBytes = 25000;
constexpr long kPeakGoalKb = 100 * 1024;
constexpr long kClosedGoalKb = 20 * 1024;

qint32 day(int month, int dayOfMonth) { return *text::dayNumberOf(2011, month, dayOfMonth); }

// What an office writes into the fields the report prints, about as long as
// they come.
const std::pair<const char*, const char16_t*> kFilled[] = {
    {"FRM:Z2", u"Калининский район"},
    {"FRM:Z3", u"ГБУ Калининская станция по борьбе с болезнями"},
    {"FRM:Z4", u"животных"},
    {"FRM:F1", u"ООО Заречье"},
    {"FRM:F2", u"общество с ограниченной ответственностью «Агрофирма Заречье»"},
    {"FRM:F3", u"Тверская обл., Калининский р-н, д. Заречье, ул. Центральная, д. 12"},
    {"FRM:F48", u"Петров Иван Сергеевич"},
    {"FRM:F50", u"Иванова Анна Петровна"},
};

// Certificate i: the first dated 1 October, every other one a day of
// September; each "Выдано".
qint64 certificate(int i, RecordBuffer& record) {
    record.clear();
    record.setNumber(FRM_NOMSV, i + 1);
    record.setDate(FRM_DATAVV, i == 0 ? day(10, 1) : day(9, 1 + i % 30));
    record.setText(FRM_COMMENT, u"Выдано");
    for (const auto& [field, value] : kFilled) record.setText(field, QString::fromUtf16(value));
    return i + 1;
}

void load(const QString& directory) {
    QDir().mkpath(directory);
    QDir::setCurrent(directory);
    {
        errors::ErrorClass errors;
        ThreadTables tables;
        DICTIONARY dictionary{tables, errors};
        tables.RELATE_FORMA1->OPEN();
        tables.RELATE_FORMA1->CLOSE();
    }
    bench::appendRecords(directory + "/FORMA1.sqlite", forma1Layout(), kCertificates, certificate);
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
    int thread = 0;
    window::Window* preview = nullptr;
    run.previewMs = bench::timed([&] {
        thread = threads::START(Rep_input1, kStackBytes);
        preview = bench::waitForPreview(thread);
    });
    if (!preview) return run;
    run.pages = preview->placementWidget()->findChild<report::PreviewCanvas*>()->pageCount();
    preview->post(window::EVENT_CloseWindow, 0, 0);
    bench::waitForEnd(thread);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root));
    Z2.setText(u"Калининский район");
    constructINIMGR();
    INIMGR().INIT(QStringLiteral("Kvendar.INI"));
    installThreadSteps();
    load(root + QStringLiteral("/certificates"));
    threads::runMainThread([&] {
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
    INIMGR().KILL();
    destroyINIMGR();
    return 0;
}
