// A browse list over a small and a large table: opening it, moving to the
// last page and back, and the memory the process then holds. A list reads a
// page around its highlight, never the table, so both columns should be
// close (within 1.5x).
//
// Usage: kv_bench_browse [directory]
// The directory (default: a temporary one here) gets two data files of
// 110-byte records, about 150 MB for the large one. Each size is measured
// in a fresh process of this program (kv_bench_browse --measure FILE), so
// that generating the files does not count in its memory.
#include "platform/browse/pager.h"
#include "platform/errors/error_class.h"
#include "platform/store/table_file.h"
#include "platform/store/transaction.h"
#include "platform/text/value_ref.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

using kv::store::Outcome;

constexpr int kRecordSize = 110;                  // bytes, as an animal record
constexpr kv::store::PackedField kKey{0, 5};      // bytes
constexpr int kLines = 20;                        // lines the list shows
constexpr int kOpenings = 25;                     // fresh openings, of which the median counts
constexpr int kRoundTrips = 1000;                 // last page and back, warm
constexpr std::array<int, 2> kSizes{1000, 1000000};

QString tableName(int records) { return QStringLiteral("BENCH%1").arg(records); }

// Writes records with keys spread over 1..records (a few duplicates, a few
// 0s) in one transaction, straight through the record store's file.
void generate(int records) {
    const QString path = tableName(records) + QStringLiteral(".sqlite");
    QFile::remove(path);
    kv::store::Database db(path, kv::store::Database::Access::ReadWrite, true);
    kv::store::TableFile table(db, "main", tableName(records), kRecordSize);
    table.create();
    kv::store::Transaction transaction(db);
    std::array<char, kRecordSize> record{};
    for (int i = 0; i < records; ++i) {
        const std::int64_t key = (std::int64_t(i) * 7919) % records;
        record.fill(char('a' + i % 26));
        kv::text::ValueRef{kv::text::ValueKind::Decimal, kKey.width, record.data()}.setNumber(key);
        table.insert(key, record.data());
    }
    transaction.commit();
}

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Opens a list on the table and goes to the last page and back: the median
// of kOpenings fresh openings (each with a new connection), then kRoundTrips
// times on the open list; prints "open-ms warm-ms rss-KiB".
int measure(int records) {
    kv::errors::ErrorClass errors;
    std::array<char, kRecordSize> buffer{};
    kv::store::FileManager file;
    file.INIT(tableName(records), errors);
    file.setBuffer(buffer.data(), kRecordSize);
    file.ADDKEY(kKey, QStringLiteral("bench:k1"));
    kv::browse::FileRowSource source(file);
    const kv::browse::STEPREALCLASS step;
    kv::browse::Pager pager(source, &step);
    pager.setLines(kLines);

    QElapsedTimer timer;
    std::vector<double> openings;
    for (int i = 0; i < kOpenings; ++i) {
        timer.start();
        file.addUser();
        const bool ok = file.openNow() == Outcome::Done && pager.first() == Outcome::Done &&
                        pager.last() == Outcome::Done && pager.first() == Outcome::Done;
        openings.push_back(timer.nsecsElapsed() / 1e6);
        if (!ok || pager.page().size() != std::size_t(kLines)) return 1;
        if (i + 1 < kOpenings) file.removeUser();
    }
    std::sort(openings.begin(), openings.end());
    timer.start();
    for (int i = 0; i < kRoundTrips; ++i) {
        pager.last();
        pager.first();
    }
    const double warm = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f %.3f %ld\n", openings[openings.size() / 2], warm, residentKiB());
    file.KILL();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--measure") return measure(std::atoi(argv[2]));

    QTemporaryDir temporary(QDir::current().filePath(QStringLiteral("kv_bench_XXXXXX")));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(root);
    QDir::setCurrent(root);

    std::vector<QStringList> figures;
    for (int records : kSizes) {
        generate(records);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), QString::number(records)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "measuring %d records failed\n", records);
            return 1;
        }
        figures.push_back(QString::fromLatin1(child.readAllStandardOutput()).split(' '));
    }
    std::printf("%-40s %14s %14s %7s\n", "list of 110-byte records", "1,000", "1,000,000", "ratio");
    const char* rows[] = {"open, last page, first page (ms, median)", "1000 x last page and back (ms)", "resident memory (KiB)"};
    for (int row = 0; row < 3; ++row) {
        const double small = figures[0][row].toDouble();
        const double large = figures[1][row].toDouble();
        std::printf("%-40s %14.1f %14.1f %6.2fx\n", rows[row], small, large, large / small);
    }
    return 0;
}
