#pragma once
// What the benchmarks share besides the resident memory: a piece of work
// timed, and records loaded in bulk.
#include "data/record_buffer.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <sqlite3.h>

namespace kv::bench {

// Milliseconds the work took.
inline double timed(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Appends count records of layout to a data file the store made, in one
// transaction, as a bulk load; fill(i, record) fills the record and answers
// its key.
inline void appendRecords(const QString& dataFile, const RecordLayout& layout, int count,
                          const std::function<qint64(int, RecordBuffer&)>& fill) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(dataFile).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records(key, data) VALUES(?1, ?2)", -1, &insert, nullptr);
    RecordBuffer record(layout);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int64(insert, 1, fill(i, record));
        sqlite3_bind_blob(insert, 2, record.bytes().data(), int(record.bytes().size()), SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace kv::bench
