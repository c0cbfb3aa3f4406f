// The record store against the library underneath on the same tables, on
// both engines: inserting certificates one by one, reading them in key
// order and in record order (as a report reads them, straight into the
// record buffer), and deleting a certificate with its animals.
// - the data files: the store beside raw SQLite calls on files the store made;
// - PostgreSQL: the store beside raw libpq calls on tables the store made in
//   a second database, and beside the store on the data files. The server is
//   the benchmark's own (initdb in a temporary folder, a Unix socket, fsync on).
//
// Usage: kv_bench_store [directory] [certificates] [animals]
// The directory (default: a temporary one here) gets two pairs of data
// files, about 330 MB each for 100,000 certificates.
#include "data/dictionary.h"
#include "data/table_layouts.h"
#include "platform/errors/error_class.h"
#include "platform/store/file_store.h"
#include "platform/store/server_store.h"
#include "tests/support/test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtEndian>
#include <libpq-fe.h>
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

// One logical thread's tables in the program's store.
struct Tables {
    kv::errors::ErrorClass errors;
    kv::ThreadTables tables;
    kv::DICTIONARY dictionary{tables, errors};
    Tables() {
        tables.RELATE_FORMA1->OPEN();
        tables.ACCESS_ANIM->openNow();
    }
    ~Tables() { tables.RELATE_FORMA1->CLOSE(); }
};

double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The same work done with the library underneath.
class Raw {
public:
    // certificates: the certificates' table as the library names it.
    explicit Raw(std::string certificates) : certificates_(std::move(certificates)) {}
    virtual ~Raw() = default;
    // One certificate, on its own.
    virtual void insert(std::int64_t key, const char* bytes, int size) = 0;
    // Every certificate, copied as a reader would.
    void readKeyOrder(std::vector<char>& buffer) {
        read("SELECT pos, key, data FROM " + certificates_ + " WHERE key <> 0 ORDER BY key, pos", buffer);
    }
    void scanRecordOrder(std::vector<char>& buffer) {
        read("SELECT pos, key, data FROM " + certificates_ + " ORDER BY pos", buffer);
    }
    // A certificate and its animals, in one transaction; answers the certificate's position.
    virtual std::int64_t addWithAnimals(std::int64_t number, const char* certificate, int certificateSize,
                                        const char* animal, int animalSize, int animals) = 0;
    // The certificate and its animals, in one transaction.
    virtual void removeWithAnimals(std::int64_t number, std::int64_t position) = 0;

protected:
    // Runs a query to its end, copying each row's data into buffer.
    virtual void read(const std::string& sql, std::vector<char>& buffer) = 0;

private:
    std::string certificates_;
};

class RawSQLite : public Raw {
public:
    explicit RawSQLite(const QString& folder)
        : Raw("records"), certificates_(open(folder + "/FORMA1.sqlite")), animalsFile_(folder + "/ANIM.sqlite") {
        sqlite3_prepare_v2(certificates_, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insert_, nullptr);
    }
    ~RawSQLite() override {
        sqlite3_finalize(insert_);
        sqlite3_close(certificates_);
    }

    void insert(std::int64_t key, const char* bytes, int size) override { step(insert_, key, bytes, size); }
    std::int64_t addWithAnimals(std::int64_t number, const char* certificate, int certificateSize, const char* animal,
                                int animalSize, int animals) override {
        attach();
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(certificates_, "INSERT INTO animals.records(key, data) VALUES(?1, ?2)", -1, &insert,
                           nullptr);
        for (int i = 0; i < animals; ++i) step(insert, number, animal, animalSize);
        sqlite3_finalize(insert);
        step(insert_, number, certificate, certificateSize);
        const std::int64_t position = sqlite3_last_insert_rowid(certificates_);
        exec("COMMIT");
        exec("DETACH DATABASE animals");
        return position;
    }
    void removeWithAnimals(std::int64_t number, std::int64_t position) override {
        attach();
        exec("BEGIN IMMEDIATE");
        const std::string remove = "DELETE FROM animals.records WHERE key <> 0 AND key = " + std::to_string(number) +
                                   "; DELETE FROM records WHERE pos = " + std::to_string(position);
        exec(remove.c_str());
        exec("COMMIT");
        exec("DETACH DATABASE animals");
    }

private:
    static sqlite3* open(const QString& file) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        return db;
    }
    void exec(const char* sql) { sqlite3_exec(certificates_, sql, nullptr, nullptr, nullptr); }
    void attach() {
        const std::string attach = "ATTACH DATABASE '" + animalsFile_.toStdString() + "' AS animals";
        exec(attach.c_str());
    }
    void step(sqlite3_stmt* insert, std::int64_t key, const char* bytes, int size) {
        sqlite3_bind_int64(insert, 1, key);
        sqlite3_bind_blob(insert, 2, bytes, size, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(certificates_));
        sqlite3_reset(insert);
    }
    void read(const std::string& sql, std::vector<char>& buffer) override {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(certificates_, sql.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::memcpy(buffer.data(), sqlite3_column_blob(stmt, 2), buffer.size());
        sqlite3_finalize(stmt);
    }

    sqlite3* certificates_;  // owned
    QString animalsFile_;
    sqlite3_stmt* insert_ = nullptr;  // owned: a certificate
};

// libpq as a program would use it plainly: prepared statements, binary
// values, one connection, a long read streamed row by row.
class RawLibpq : public Raw {
public:
    explicit RawLibpq(const QString& connectionString)
        : Raw("forma1"), conn_(PQconnectdb(connectionString.toUtf8().constData())) {
        if (PQstatus(conn_) != CONNECTION_OK) std::fprintf(stderr, "raw libpq: %s", PQerrorMessage(conn_));
        prepare("insert_certificate", "INSERT INTO forma1(key, data) VALUES($1, $2) RETURNING pos");
        prepare("insert_animal", "INSERT INTO anim(key, data) VALUES($1, $2)");
        prepare("remove_animals", "DELETE FROM anim WHERE key <> 0 AND key = $1");
        prepare("remove_certificate", "DELETE FROM forma1 WHERE pos = $1");
    }
    ~RawLibpq() override { PQfinish(conn_); }

    void insert(std::int64_t key, const char* bytes, int size) override { run("insert_certificate", key, bytes, size); }
    std::int64_t addWithAnimals(std::int64_t number, const char* certificate, int certificateSize, const char* animal,
                                int animalSize, int animals) override {
        exec("BEGIN");
        for (int i = 0; i < animals; ++i) run("insert_animal", number, animal, animalSize);
        PGresult* result = run("insert_certificate", number, certificate, certificateSize, true);
        const std::int64_t position = qFromBigEndian<qint64>(PQgetvalue(result, 0, 0));
        PQclear(result);
        exec("COMMIT");
        return position;
    }
    void removeWithAnimals(std::int64_t number, std::int64_t position) override {
        exec("BEGIN");
        run("remove_animals", number);
        run("remove_certificate", position);
        exec("COMMIT");
    }

private:
    void check(PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE)
            std::fprintf(stderr, "raw libpq: %s", PQresultErrorMessage(result));
    }
    void exec(const char* sql) {
        PGresult* result = PQexec(conn_, sql);
        check(result);
        PQclear(result);
    }
    void prepare(const char* name, const char* sql) {
        PGresult* result = PQprepare(conn_, name, sql, 0, nullptr);
        check(result);
        PQclear(result);
    }
    // Runs a prepared statement with a bigint and, where given, a bytea.
    PGresult* run(const char* name, std::int64_t key, const char* bytes = nullptr, int size = 0, bool keep = false) {
        char number[8];
        qToBigEndian(key, number);
        const char* values[] = {number, bytes};
        const int sizes[] = {8, size};
        const int formats[] = {1, 1};
        PGresult* result = PQexecPrepared(conn_, name, bytes ? 2 : 1, values, sizes, formats, 1);
        check(result);
        if (keep) return result;
        PQclear(result);
        return nullptr;
    }
    void read(const std::string& sql, std::vector<char>& buffer) override {
        PQsendQueryParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        PQsetSingleRowMode(conn_);
        while (PGresult* result = PQgetResult(conn_)) {
            if (PQresultStatus(result) == PGRES_SINGLE_TUPLE)
                std::memcpy(buffer.data(), PQgetvalue(result, 0, 2), buffer.size());
            else
                check(result);
            PQclear(result);
        }
    }

    PGconn* conn_;  // owned
};

struct Figure {
    const char* what;
    double ours, raw;
};

// Times the store's work and the raw work on the same tables; reads are
// timed twice, taking turns, and the faster run of each counts, so that
// neither side pays alone for a cold cache.
std::vector<Figure> measure(Raw& raw, int certificates, int animals) {
    Tables ours;
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(certificates));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    kv::RecordBuffer& record = ours.tables.FRM_RECORD;
    record.setText("FRM:F2", u"Общество с ограниченной ответственностью");
    const int size = record.layout().size();
    std::vector<char> buffer(static_cast<std::size_t>(size));
    std::vector<Figure> figures;

    const double insertOurs = timed([&] {
        for (std::int64_t number : numbers) {
            record.setNumber(kv::FRM_NOMSV, number);
            ours.tables.ACCESS_FORMA1->INSERT();
        }
    });
    const double insertRaw = timed([&] {
        for (std::int64_t number : numbers) {
            record.setNumber(kv::FRM_NOMSV, number);
            raw.insert(number, record.bytes().data(), size);
        }
    });
    static const QByteArray inserting = QString("insert %1 certificates, one by one").arg(certificates).toUtf8();
    figures.push_back({inserting.constData(), insertOurs, insertRaw});

    kv::store::FileManager& file = *ours.tables.ACCESS_FORMA1;
    const auto compareReads = [&](const char* what, const std::function<void()>& oursRead,
                                  const std::function<void()>& rawRead) {
        double bestOurs = timed(oursRead), bestRaw = timed(rawRead);
        bestOurs = std::min(bestOurs, timed(oursRead));
        bestRaw = std::min(bestRaw, timed(rawRead));
        figures.push_back({what, bestOurs, bestRaw});
    };
    compareReads(
        "read them in key order",
        [&] {
            kv::store::KeyPoint from = kv::store::KeyPoint::start();
            for (bool ended = false; !ended;)
                if (file.scanKeyOrder(
                        from, kv::store::Direction::Forward, kPageRows, std::nullopt, [] { return true; }, ended) !=
                    Outcome::Done)
                    break;
        },
        [&] { raw.readKeyOrder(buffer); });
    compareReads(
        "scan them in record order",
        [&] {
            kv::store::Position after = 0;
            for (bool ended = false; !ended;)
                if (file.scanRecordOrder(
                        after, kPageRows, [] { return true; }, ended) != Outcome::Done)
                    break;
        },
        [&] { raw.scanRecordOrder(buffer); });

    // A certificate with its animals on both sides.
    const std::int64_t number = certificates + 1;
    kv::RecordBuffer& animal = ours.tables.ANI_RECORD;
    animal.setNumber(kv::ANI_NFORM, number);
    animal.setText(kv::ANI_KICHKA, u"Зорька");
    record.setNumber(kv::FRM_NOMSV, number);
    ours.tables.ACCESS_FORMA1->INSERT();
    const kv::store::Position certificate = ours.tables.ACCESS_FORMA1->position();
    for (int i = 0; i < animals; ++i) ours.tables.ACCESS_ANIM->INSERT();
    const std::int64_t rawCertificate =
        raw.addWithAnimals(number, record.bytes().data(), size, animal.bytes().data(), animal.layout().size(), animals);
    const double deleteOurs = timed([&] {
        ours.tables.ACCESS_FORMA1->fetchPosition(certificate);
        ours.tables.RELATE_FORMA1->DELETE(false);
    });
    const double deleteRaw = timed([&] { raw.removeWithAnimals(number, rawCertificate); });
    static const QByteArray deleting = QString("delete a certificate with %1 animals").arg(animals).toUtf8();
    figures.push_back({deleting.constData(), deleteOurs, deleteRaw});
    return figures;
}

// Both sides start from empty tables that the store made.
void makeTables() { Tables made; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary(QDir::current().filePath("kv_bench_XXXXXX"));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int certificates = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int animals = argc > 3 ? std::atoi(argv[3]) : 10000;

    QDir(root).mkpath("ours");
    QDir(root).mkpath("raw");
    QDir::setCurrent(root + "/raw");
    makeTables();
    QDir::setCurrent(root + "/ours");
    std::vector<Figure> files;
    {
        RawSQLite raw(root + "/raw");
        files = measure(raw, certificates, animals);
    }
    std::printf("%-44s %13s %13s %8s\n", "", "store", "raw SQLite", "ratio");
    for (const Figure& f : files)
        std::printf("%-44s %10.1f ms %10.1f ms %7.2fx\n", f.what, f.ours, f.raw, f.ours / f.raw);

    kv::test::TestServer& server = kv::test::TestServer::shared(kv::test::TestServer::Disk::Durable);
    const QString rawDatabase = server.newDatabase(), ourDatabase = server.newDatabase();
    kv::store::setProgramStore(std::make_unique<kv::store::ServerStore>(rawDatabase));
    makeTables();
    kv::store::setProgramStore(std::make_unique<kv::store::ServerStore>(ourDatabase));
    std::vector<Figure> onServer;
    {
        RawLibpq raw(rawDatabase);
        onServer = measure(raw, certificates, animals);
    }
    kv::store::setProgramStore(std::make_unique<kv::store::FileStore>());
    std::printf("\n%-44s %13s %13s %8s %15s\n", "", "on PostgreSQL", "raw libpq", "ratio", "on the files");
    for (std::size_t i = 0; i < onServer.size(); ++i)
        std::printf("%-44s %10.1f ms %10.1f ms %7.2fx %12.1f ms\n", onServer[i].what, onServer[i].ours, onServer[i].raw,
                    onServer[i].ours / onServer[i].raw, files[i].ours);
    return 0;
}
