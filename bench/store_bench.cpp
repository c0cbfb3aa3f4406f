// The record store against raw SQLite calls on the same kind of file:
// inserting certificates one by one, reading them in key order and in
// record order, and deleting a certificate with its animals.
//
// Usage: kv_bench_store [directory] [certificates] [animals]
// The directory (default: a temporary one here) gets two pairs of data
// files, about 330 MB each for 100,000 certificates.
#include "data/dictionary.h"
#include "data/table_layouts.h"
#include "platform/errors/error_class.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

namespace {

using kv::store::Outcome;

constexpr int kPageRows = 500;  // rows per page of a long read

// One logical thread's tables, opened in the current directory.
struct Tables {
    kv::errors::ErrorClass errors;
    kv::ThreadTables tables;
    kv::DICTIONARY dictionary{tables, errors};
    Tables() { tables.RELATE_FORMA1->OPEN(); }
    ~Tables() { tables.RELATE_FORMA1->CLOSE(); }
};

struct Raw {
    explicit Raw(const char* file) { sqlite3_open_v2(file, &db, SQLITE_OPEN_READWRITE, nullptr); }
    ~Raw() { sqlite3_close(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// A read is timed twice, store and raw taking turns, and the faster run of
// each counts, so that neither side pays alone for a cold cache.
void compareReads(const char* what, const std::function<void()>& ours, const std::function<void()>& raw);

void report(const char* what, double ours, double raw) {
    std::printf("%-44s %10.1f ms %10.1f ms %7.2fx\n", what, ours, raw, ours / raw);
}

void compareReads(const char* what, const std::function<void()>& ours, const std::function<void()>& raw) {
    double bestOurs = timed(ours);
    double bestRaw = timed(raw);
    bestOurs = std::min(bestOurs, timed(ours));
    bestRaw = std::min(bestRaw, timed(raw));
    report(what, bestOurs, bestRaw);
}

void rawInsert(sqlite3* db, sqlite3_stmt* insert, std::int64_t key, const char* bytes, int size) {
    sqlite3_bind_int64(insert, 1, key);
    sqlite3_bind_blob(insert, 2, bytes, size, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(insert);
}

// Steps a query to its end, copying each record as a reader would.
std::int64_t rawRead(sqlite3* db, const char* sql, std::vector<char>& buffer) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    std::int64_t rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::memcpy(buffer.data(), sqlite3_column_blob(stmt, 2), buffer.size());
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int certificates = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int animals = argc > 3 ? std::atoi(argv[3]) : 10000;
    QDir(root).mkpath("ours");
    QDir(root).mkpath("raw");

    // Both sides start from empty files made by the store.
    QDir::setCurrent(root + "/raw");
    { Tables made; made.tables.ACCESS_ANIM->openNow(); }
    QDir::setCurrent(root + "/ours");
    Tables ours;
    ours.tables.ACCESS_ANIM->openNow();
    Raw raw(QFile::encodeName(root + "/raw/FORMA1.sqlite").constData());

    std::vector<std::int64_t> numbers(certificates);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    kv::RecordBuffer& record = ours.tables.FRM_RECORD;
    record.setText("FRM:F2", u"Общество с ограниченной ответственностью");
    std::vector<char> buffer(record.layout().size());

    std::printf("%-44s %13s %13s %8s\n", "", "store", "raw SQLite", "ratio");
    const double insertOurs = timed([&] {
        for (std::int64_t number : numbers) {
            record.setNumber(kv::FRM_NOMSV, number);
            ours.tables.ACCESS_FORMA1->INSERT();
        }
    });
    const double insertRaw = timed([&] {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(raw.db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insert, nullptr);
        for (std::int64_t number : numbers) {
            record.setNumber(kv::FRM_NOMSV, number);
            rawInsert(raw.db, insert, number, record.bytes().data(), int(buffer.size()));
        }
        sqlite3_finalize(insert);
    });
    report(QString("insert %1 certificates, one by one").arg(certificates).toUtf8().constData(), insertOurs, insertRaw);

    auto pages = [&](const std::function<Outcome(std::vector<kv::store::Row>&, const kv::store::Row*)>& read) {
        std::vector<kv::store::Row> rows;
        const kv::store::Row* last = nullptr;
        kv::store::Row previous;
        std::int64_t count = 0;
        while (read(rows, last) == Outcome::Done && !rows.empty()) {
            for (const kv::store::Row& row : rows) ours.tables.ACCESS_FORMA1->load(row);
            count += std::int64_t(rows.size());
            previous = rows.back();
            last = &previous;
        }
        return count;
    };
    compareReads(
        "read them in key order",
        [&] {
            pages([&](std::vector<kv::store::Row>& rows, const kv::store::Row* last) {
                const kv::store::KeyPoint from =
                    last ? kv::store::KeyPoint{last->key, last->position} : kv::store::KeyPoint::start();
                return ours.tables.ACCESS_FORMA1->readKeyOrder(from, kv::store::Direction::Forward, kPageRows, rows);
            });
        },
        [&] { rawRead(raw.db, "SELECT pos, key, data FROM records WHERE key <> 0 ORDER BY key, pos", buffer); });
    compareReads(
        "scan them in record order",
        [&] {
            pages([&](std::vector<kv::store::Row>& rows, const kv::store::Row* last) {
                return ours.tables.ACCESS_FORMA1->readRecordOrder(last ? last->position : 0, kPageRows, rows);
            });
        },
        [&] { rawRead(raw.db, "SELECT pos, key, data FROM records ORDER BY pos", buffer); });

    // A certificate with its animals on both sides.
    const std::int64_t number = certificates + 1;
    kv::RecordBuffer& animal = ours.tables.ANI_RECORD;
    animal.setNumber(kv::ANI_NFORM, number);
    animal.setText(kv::ANI_KICHKA, u"Зорька");
    record.setNumber(kv::FRM_NOMSV, number);
    ours.tables.ACCESS_FORMA1->INSERT();
    const kv::store::Position certificate = ours.tables.ACCESS_FORMA1->position();
    Raw rawAnimals(QFile::encodeName(root + "/raw/ANIM.sqlite").constData());
    rawAnimals.exec("BEGIN");
    raw.exec("BEGIN");
    sqlite3_stmt* insertAnimal = nullptr;
    sqlite3_prepare_v2(rawAnimals.db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insertAnimal, nullptr);
    for (int i = 0; i < animals; ++i) {
        ours.tables.ACCESS_ANIM->INSERT();
        rawInsert(rawAnimals.db, insertAnimal, number, animal.bytes().data(), animal.layout().size());
    }
    sqlite3_finalize(insertAnimal);
    sqlite3_stmt* insertCertificate = nullptr;
    sqlite3_prepare_v2(raw.db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insertCertificate, nullptr);
    rawInsert(raw.db, insertCertificate, number, record.bytes().data(), int(buffer.size()));
    sqlite3_finalize(insertCertificate);
    const std::int64_t rawCertificate = sqlite3_last_insert_rowid(raw.db);
    raw.exec("COMMIT");
    rawAnimals.exec("COMMIT");

    const double deleteOurs = timed([&] {
        ours.tables.ACCESS_FORMA1->fetchPosition(certificate);
        ours.tables.RELATE_FORMA1->DELETE(false);
    });
    const double deleteRaw = timed([&] {
        const std::string attach = "ATTACH DATABASE '" + (root + "/raw/ANIM.sqlite").toStdString() + "' AS animals";
        raw.exec(attach.c_str());
        raw.exec("BEGIN IMMEDIATE");
        const std::string remove = "DELETE FROM animals.records WHERE key <> 0 AND key = " + std::to_string(number) +
                                   "; DELETE FROM records WHERE pos = " + std::to_string(rawCertificate);
        raw.exec(remove.c_str());
        raw.exec("COMMIT");
        raw.exec("DETACH DATABASE animals");
    });
    report(QString("delete a certificate with %1 animals").arg(animals).toUtf8().constData(), deleteOurs, deleteRaw);
    return 0;
}
