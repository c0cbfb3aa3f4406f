#pragma once
// What the benchmarks of the program's printouts share besides the resident
// memory and the preview: the program's set-up around a benchmark, a piece
// of work timed, data files loaded in bulk, and a report run alone.
#include "data/dictionary.h"
#include "data/record_buffer.h"
#include "data/thread_tables.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "platform/errors/error_class.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_run.h"
#include "platform/text/packed_decimal.h"
#include "platform/threads/logical_thread.h"
#include "print/report_procedure.h"
#include "print/report_record.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace kv::bench {

// Runs work(root) on the main logical thread as the program runs its
// windows: on Qt's offscreen platform with a screen of 1366 by 768 pixels at
// 96 dpi, an office's common screen, unless QT_QPA_PLATFORM says otherwise;
// with the program's thread steps and its INI manager, whose file lies in
// root. root is the directory argv[1] names, else a temporary one in the
// current directory, removed at the end. Answers the exit code.
inline int runBenchmark(int argc, char** argv, const std::function<void(const QString& root)>& work) {
    QTemporaryFile screens(QDir::temp().filePath(QStringLiteral("kv_bench_screens_XXXXXX.json")));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && screens.open()) {
        screens.write(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": 1366, "height": 768,
                                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    QApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    QDir().mkpath(root);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root));
    installThreadSteps();
    constructINIMGR();
    INIMGR().INIT(QStringLiteral("Kvendar.INI"));
    const int exitCode = threads::runMainThread([&] { work(root); });
    INIMGR().KILL();
    destroyINIMGR();
    return exitCode;
}

// Milliseconds the work took.
inline double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One logical thread's tables, open over the data files of the current
// directory; each data file is made where it is missing.
struct Tables {
    errors::ErrorClass errors;
    ThreadTables tables;
    DICTIONARY dictionary{tables, errors};
    Tables() {
        tables.RELATE_FORMA1->OPEN();
        tables.RELATE_ANIM->OPEN();
    }
    ~Tables() {
        tables.RELATE_ANIM->CLOSE();
        tables.RELATE_FORMA1->CLOSE();
    }
};

// Stops the benchmark, saying why, where an SQLite call answered other than
// expected: figures over data that was not loaded would mislead.
inline void expectSqlite(sqlite3* db, int result, int expected, const char* what, const QString& file) {
    if (result == expected) return;
    std::fprintf(stderr, "%s %s: %s\n", what, qPrintable(file), db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    std::exit(EXIT_FAILURE);
}

// Appends count records of layout to a data file the store made, in one
// transaction, as a bulk load; fill(i, record) fills the record and answers
// its key.
inline void appendRecords(const QString& dataFile, const RecordLayout& layout, int count,
                          const std::function<qint64(int, RecordBuffer&)>& fill) {
    sqlite3* db = nullptr;
    expectSqlite(db, sqlite3_open_v2(QFile::encodeName(dataFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK, "opening", dataFile);
    expectSqlite(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, "beginning a load of", dataFile);
    sqlite3_stmt* insert = nullptr;
    expectSqlite(db, sqlite3_prepare_v2(db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insert, nullptr),
                 SQLITE_OK, "preparing a load of", dataFile);
    RecordBuffer record(layout);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int64(insert, 1, fill(i, record));
        sqlite3_bind_blob(insert, 2, record.bytes().data(), int(record.bytes().size()), SQLITE_STATIC);
        expectSqlite(db, sqlite3_step(insert), SQLITE_DONE, "loading", dataFile);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    expectSqlite(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, "committing a load of",
                 dataFile);
    sqlite3_close(db);
}

// Makes directory the current one with both data files in it, new, and
// loads count records into table; fill(i, record) fills the record and
// answers its key.
inline void loadDataFiles(const QString& directory, const RecordLayout& table, int count,
                          const std::function<qint64(int, RecordBuffer&)>& fill) {
    QDir(directory).removeRecursively();
    QDir().mkpath(directory);
    QDir::setCurrent(directory);
    { Tables made; }
    appendRecords(directory + "/" + table.tableName() + ".sqlite", table, count, fill);
}

// The pages of the printout the description describes, run alone over the
// data files of the current directory, from its start to its pages: no
// window, no timer. handedNumber is the number its starter hands it; ms, if
// given, takes the milliseconds the run took.
inline report::ReportPages pagesAlone(const ReportProcedure& procedure, qint64 handedNumber = 0,
                                      double* ms = nullptr) {
    Tables tables;
    const report::ReportLayout layout = report::loadReportLayout(procedure.name);
    text::PackedDecimal<5> number;
    number.set(handedNumber);
    RecordForReport record(tables.tables.*procedure.record);
    const report::RunSettings settings = settingsOf(procedure, layout, number.ref());
    report::ReportPages pages;
    const double took = timed([&] {
        report::ReportRun run(layout, *(tables.tables.*procedure.table), record, settings);
        while (run.step({}) == report::ReportRun::State::Running) {
        }
        pages = run.takePages();
    });
    if (pages.pages.empty()) std::printf("  (no pages)\n");
    if (ms) *ms = took;
    return pages;
}

// Milliseconds the printout took, run alone as pagesAlone runs it.
inline double runAlone(const ReportProcedure& procedure, qint64 handedNumber = 0) {
    double ms = 0;
    pagesAlone(procedure, handedNumber, &ms);
    return ms;
}

}  // namespace kv::bench
