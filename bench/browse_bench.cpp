// A browse list over a small and a large table: opening it, moving to the
// last page and back, and the memory the process then holds. A list reads a
// page around its highlight, never the table, so both columns should be
// close (within 1.5x).
// - the data files: 110-byte records, as the animal list reads them;
// - PostgreSQL: certificates (3126-byte records), as the register opens on
//   them, on a server of the benchmark's own (initdb in a temporary folder,
//   a Unix socket, fsync on).
//
// Usage: kv_bench_browse [directory]
// The directory (default: a temporary one here) gets two data files, about
// 150 MB for the large one; the server's database about as much. Each size
// is measured in a fresh process of this program (kv_bench_browse --measure
// SOURCE TABLE), so that generating the records does not count in its memory.
#include "bench/resident_memory.h"
#include "platform/browse/pager.h"
#include "platform/errors/error_class.h"
#include "platform/store/server_store.h"
#include "platform/store/table_file.h"
#include "platform/store/transaction.h"
#include "platform/text/value_ref.h"
#include "tests/support/test_server.h"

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

// The records a list runs over: their size and key.
struct Records {
    int size;                      // bytes
    kv::store::PackedField key;    // bytes
};
constexpr Records kAnimals{110, {0, 5}};
constexpr Records kCertificates{3126, {0, 4}};
constexpr int kLines = 20;                        // lines the list shows
constexpr int kOpenings = 25;                     // fresh openings, of which the median counts
constexpr int kRoundTrips = 1000;                 // last page and back, warm
constexpr std::array<int, 2> kSizes{1000, 1000000};

QString tableName(int records) { return QStringLiteral("BENCH%1").arg(records); }

// Keys spread over 0..records - 1: a few duplicates, a few 0s.
std::int64_t keyOf(int i, int records) { return (std::int64_t(i) * 7919) % records; }

// Writes animal-sized records in one transaction, straight through the
// record store's file.
void generate(int records) {
    const QString path = tableName(records) + QStringLiteral(".sqlite");
    QFile::remove(path);
    kv::store::Database db(path, kv::store::Database::Access::ReadWrite, true);
    kv::store::TableFile table(db, "main", tableName(records), kAnimals.size);
    table.create();
    kv::store::Transaction transaction(db);
    std::vector<char> record(static_cast<std::size_t>(kAnimals.size));
    for (int i = 0; i < records; ++i) {
        std::fill(record.begin(), record.end(), char('a' + i % 26));
        kv::text::ValueRef{kv::text::ValueKind::Decimal, kAnimals.key.width, record.data()}.setNumber(keyOf(i, records));
        table.insert(keyOf(i, records), record.data());
    }
    transaction.commit();
}

// Writes certificates on the server, made there in one statement: the
// number packed into the key field, spaces after it.
void generateOnServer(const QString& server, int records) {
    kv::store::ServerStore store(server);
    store.create({tableName(records), kCertificates.size});
    const QString error = kv::test::TestServer::exec(
        server, QStringLiteral("INSERT INTO %1(key, data) SELECT k, decode('0' || lpad(k::text, 7, '0'), 'hex') || "
                               "decode(repeat('20', %2), 'hex') FROM (SELECT (i::bigint * 7919) % %3 AS k FROM "
                               "generate_series(0, %3 - 1) i) s; ANALYZE %1")
                    .arg(tableName(records).toLower())
                    .arg(kCertificates.size - kCertificates.key.width)
                    .arg(records));
    if (!error.isEmpty()) std::fprintf(stderr, "generating on the server: %s\n", qPrintable(error));
}

// Opens a list on the table of the store that source names and goes to the
// last page and back: the median of kOpenings fresh openings (each with a
// new connection), then kRoundTrips times on the open list; prints
// "open-ms warm-ms rss-KiB".
int measure(const QString& source, const QString& table, const Records& kind) {
    kv::store::setProgramStore(kv::store::openStore(source));
    kv::errors::ErrorClass errors;
    std::vector<char> buffer(static_cast<std::size_t>(kind.size));
    kv::store::FileManager file;
    file.INIT(table, errors);
    file.setBuffer(buffer.data(), kind.size);
    file.ADDKEY(kind.key, QStringLiteral("bench:k1"));
    kv::browse::FileRowSource rows(file);
    const kv::browse::STEPREALCLASS step;
    kv::browse::Pager pager(rows, &step);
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
    std::printf("%.3f %.3f %ld\n", openings[openings.size() / 2], warm, kv::bench::residentKb());
    file.KILL();
    return 0;
}

// Measures each size in a fresh process and prints the two columns.
bool compare(const char* title, const QString& source, const Records& kind) {
    std::vector<QStringList> figures;
    for (int records : kSizes) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--measure"), source, tableName(records), QString::number(kind.size)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "measuring %d records failed\n", records);
            return false;
        }
        figures.push_back(QString::fromLatin1(child.readAllStandardOutput()).split(' '));
    }
    std::printf("%-40s %14s %14s %7s\n", title, "1,000", "1,000,000", "ratio");
    const char* rows[] = {"open, last page, first page (ms, median)", "1000 x last page and back (ms)", "resident memory (KiB)"};
    for (int row = 0; row < 3; ++row) {
        const double small = figures[0][row].toDouble();
        const double large = figures[1][row].toDouble();
        std::printf("%-40s %14.1f %14.1f %6.2fx\n", rows[row], small, large, large / small);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       std::atoi(argv[4]) == kCertificates.size ? kCertificates : kAnimals);

    QTemporaryDir temporary(QDir::current().filePath(QStringLiteral("kv_bench_XXXXXX")));
    const QString root = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    QDir().mkpath(root);
    QDir::setCurrent(root);
    for (int records : kSizes) generate(records);
    if (!compare("list of 110-byte records", root, kAnimals)) return 1;

    const QString server = kv::test::TestServer::shared(kv::test::TestServer::Disk::Durable).newDatabase();
    for (int records : kSizes) generateOnServer(server, records);
    std::printf("\n");
    return compare("register of certificates on PostgreSQL", server, kCertificates) ? 0 : 1;
}
