/*
 * Wraps one SQLite connection. The constructor opens it and installs onBusy, and statement
 * prepares each SQL text once and keeps it until the destructor finalizes it. Query borrows a
 * cached statement, binds, steps and resets it. Every failing code becomes a StoreError whose kind
 * comes from the primary code and whose text is a plain reason where one is known.
 */
#include "platform/store/database.h"

#include "platform/store/busy_wait.h"

#include <sqlite3.h>

#include <array>
#include <cstring>

namespace kv::store {

namespace {

// The plain reason for the failures a user can do something about; SQLite's
// own text for the rest.
QString errorTextFor(int code, const char* sqliteText) {
    // Extended codes are checked first: masked to 0xff they would all read as SQLITE_READONLY and
    // get the plainer text.
    if (code == SQLITE_READONLY_DBMOVED) return QStringLiteral("the data file was removed or moved while it was open");
    if (code == SQLITE_READONLY_DIRECTORY) return QStringLiteral("the folder the file is in is read-only");
    // A hot journal (or write-ahead log) that only a connection with write
    // access can roll back: the file itself may well be writable.
    if (code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY)
        return QStringLiteral("an unfinished write was left; open it once with write access to roll it back");
    // The low byte is the primary code, so each extended variant, such as an I/O error's, falls
    // into its own family.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("the file is locked by another program");
    case SQLITE_FULL: return QStringLiteral("the disk is full");
    case SQLITE_READONLY: return QStringLiteral("the file is read-only");
    case SQLITE_PERM: return QStringLiteral("access to the file is not permitted");
    case SQLITE_IOERR: return QStringLiteral("the disk could not be read or written");
    case SQLITE_CORRUPT: return QStringLiteral("the file is damaged");
    case SQLITE_NOTADB: return QStringLiteral("the file is not a database");
    default: return QString::fromUtf8(sqliteText);
    }
}

StoreError::Kind kindOf(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreError::Kind::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM: return StoreError::Kind::ReadOnly;
    case SQLITE_CORRUPT: return StoreError::Kind::Corrupt;
    default: return StoreError::Kind::Other;
    }
}

StoreError errorFor(int code, const char* sqliteText) { return StoreError(kindOf(code), errorTextFor(code, sqliteText)); }

}  // namespace

Database::Database(const QString& path, Access access, bool create) {
    // Extended result codes let errorTextFor tell the read-only cases apart; with NOMUTEX the
    // connection is not serialized, so one thread at a time may use it.
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    flags |= access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (create) flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still leave a handle. The message is taken from that handle, or is the
        // generic text for the code when there is none, and then the handle is closed, since a
        // throwing constructor never reaches the destructor.
        const StoreError error = errorFor(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_busy_handler(db_, &Database::onBusy, this);
}

Database::~Database() {
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    sqlite3_close(db_);
}

// Waits in growing steps, through the process-wide hook, until the limit
// has been spent; SQLite tries the lock again after each wait.
int Database::onBusy(void* self, int count) {
    static constexpr std::array<int, 6> steps{1, 2, 5, 10, 20, 50};
    auto* db = static_cast<Database*>(self);
    if (count == 0) db->waited_ = 0;
    // Count 0 starts a new busy spell, resetting waited_ above. With the 2000 ms default, the
    // waits run 1, 2, 5, 10, 20 and then 50 each; after 45 waits (2038 ms), 0 is returned and
    // SQLite fails as busy.
    if (db->waited_ >= db->busyLimit_) return 0;
    const int step = steps[std::min<std::size_t>(count, steps.size() - 1)];
    busyWait(step);
    db->waited_ += step;
    return 1;
}

void Database::fail(int code) const { throw errorFor(code, sqlite3_errmsg(db_)); }

void Database::exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc);
}

bool Database::readOnly(const char* schema) const { return sqlite3_db_readonly(db_, schema) == 1; }

std::vector<Database::SchemaFile> Database::files() {
    std::vector<SchemaFile> files;
    // The rows hold seq, name and file; temp is skipped because it has no file of its own.
    Query list(*this, "PRAGMA database_list");
    while (list.next())
        if (list.text(1) != QLatin1String("temp")) files.push_back({list.text(1).toStdString(), list.text(2)});
    return files;
}

// The connection learns the file's mode only when it reads the file, so the
// file is read first.
bool Database::inWalMode(const std::string& schema) {
    Query read(*this, "SELECT count(*) FROM \"" + schema + "\".sqlite_schema");
    read.next();
    Query mode(*this, "PRAGMA \"" + schema + "\".journal_mode");
    return mode.next() && mode.text(0) == QLatin1String("wal");
}

void Database::leaveWalMode(const std::string& schema) {
    // Any StoreError from the read, the mode check or the switch is swallowed, so the file keeps
    // its mode and the caller goes on.
    try {
        if (inWalMode(schema)) exec("PRAGMA \"" + schema + "\".journal_mode = DELETE");
    } catch (const StoreError&) {
        // Held in that mode by another connection: a write refuses to begin.
    }
}

std::int64_t Database::lastInsertPosition() const { return sqlite3_last_insert_rowid(db_); }

int Database::changes() const { return sqlite3_changes(db_); }

sqlite3_stmt* Database::statement(std::string_view sql) {
    auto found = statements_.find(std::string(sql));
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    // PERSISTENT tells SQLite the statement is long-lived, as it stays cached for the connection's
    // whole life.
    const int rc = sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

// Two Query objects over the same SQL text share one statement, so they must not be live at the
// same time.
Query::Query(Database& db, std::string_view sql) : db_(db), stmt_(db.statement(sql)) {}

Query::~Query() {
    // Resetting ends any read and its lock; clearing bindings drops the pointer that bindBytes
    // left with SQLite.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Query& Query::bind(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) db_.fail(rc);
    return *this;
}

Query& Query::bindBytes(int index, const char* data, int size) {
    // SQLITE_STATIC makes SQLite keep the caller's pointer uncopied, which is why the bytes must
    // outlive the query.
    const int rc = sqlite3_bind_blob(stmt_, index, data, size, SQLITE_STATIC);
    if (rc != SQLITE_OK) db_.fail(rc);
    return *this;
}

Query& Query::bindText(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is destroyed when this call
    // returns.
    const int rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.fail(rc);
    return *this;
}

bool Query::next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message is taken before the reset, and the reset then releases whatever the failed step
    // held.
    const StoreError error = errorFor(rc, sqlite3_errmsg(db_.handle()));
    sqlite3_reset(stmt_);
    throw error;
}

void Query::run() {
    while (next()) {
    }
}

std::int64_t Query::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

const char* Query::blob(int column) const { return static_cast<const char*>(sqlite3_column_blob(stmt_, column)); }

int Query::blobSize(int column) const { return sqlite3_column_bytes(stmt_, column); }

QString Query::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

}  // namespace kv::store
