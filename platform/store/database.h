#pragma once
// One SQLite connection with a cache of prepared statements and a bounded
// busy wait. A statement is only ever stepped inside one call and reset
// before that call returns, so no read or lock is held across a yield.
//
// Failures are thrown as StoreError, with the plain reason where the user
// can do something about it; the managers catch them at their edge.
#include "platform/store/store_error.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv::store {

class Database {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens the SQLite file at path; with create, a missing file is made.
    // Throws StoreError, also when the file is missing and create is false.
    Database(const QString& path, Access access, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }

    // How long, in milliseconds, one statement waits in total for a lock
    // that another connection holds before it fails as busy.
    void setBusyLimit(int milliseconds) { busyLimit_ = milliseconds; }

    // Runs statements that return no rows.
    void exec(const std::string& sql);
    // Whether the named schema ("main", or an attached one) is read-only.
    bool readOnly(const char* schema = "main") const;

    // A file of the connection: its schema ("main" or an attached one) and path.
    struct SchemaFile {
        std::string schema;
        QString path;
    };
    std::vector<SchemaFile> files();
    // Whether the schema's file is in write-ahead-log mode, as its header
    // says now. A commit over several files is atomic only when none is.
    bool inWalMode(const std::string& schema);
    // Puts the schema's file back into rollback-journal mode if another
    // program left it in write-ahead-log mode. It stays as it is while
    // another connection holds it in that mode, or it cannot be written.
    void leaveWalMode(const std::string& schema);
    std::int64_t lastInsertPosition() const;
    int changes() const;

    // The cached statement for sql, prepared at first use.
    sqlite3_stmt* statement(std::string_view sql);

    // Throws the connection's current error as a StoreError.
    [[noreturn]] void fail(int code) const;

private:
    static int onBusy(void* self, int count);

    sqlite3* db_ = nullptr;  // owned
    int busyLimit_ = 2000;
    int waited_ = 0;  // milliseconds waited in the current busy spell
    std::unordered_map<std::string, sqlite3_stmt*> statements_;  // owned
};

// A cached statement in use: bind, step, read columns. Resets the statement
// and clears its bindings when it goes out of scope.
class Query {
public:
    Query(Database& db, std::string_view sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int index, std::int64_t value);
    // The bytes must stay valid until the query ends.
    Query& bindBytes(int index, const char* data, int size);
    Query& bindText(int index, const QString& text);

    // Steps once: true while a row is ready.
    bool next();
    // Runs a statement that returns no rows.
    void run();

    std::int64_t integer(int column) const;
    // A blob column as SQLite holds it: valid until the next step.
    const char* blob(int column) const;
    int blobSize(int column) const;
    QString text(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_;  // owned by db_'s cache
};

}  // namespace kv::store
