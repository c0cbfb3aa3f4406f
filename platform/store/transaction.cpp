/*
 * Begins an IMMEDIATE write transaction over every file of a connection after taking each file out
 * of write-ahead-log mode, and rolls it back unless commit() ran. Attachment attaches a file under
 * a schema name through a file: URI and detaches it when destroyed.
 */
#include "platform/store/transaction.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace kv::store {

Transaction::Transaction(Database& db) : db_(db) {
    const std::vector<Database::SchemaFile> files = db_.files();
    // Done before BEGIN, since SQLite cannot change a file's journal mode inside a transaction.
    for (const Database::SchemaFile& file : files) db_.leaveWalMode(file.schema);
    db_.exec("BEGIN IMMEDIATE");
    // Under the write lock no other program can switch a file's mode now.
    try {
        for (const Database::SchemaFile& file : files)
            if (db_.inWalMode(file.schema))
                throw StoreError(QStringLiteral("another program holds %1 in write-ahead-log mode, in which "
                                                   "changes cannot be saved safely")
                                        .arg(QFileInfo(file.path).fileName()));
    } catch (const StoreError&) {
        // A constructor that throws runs no destructor, so the write lock has to be released here.
        rollback();
        throw;
    }
}

Transaction::~Transaction() {
    if (open_) rollback();
}

// A failed statement may already have ended the transaction.
void Transaction::rollback() {
    // A nonzero autocommit means no transaction is open, so a ROLLBACK would only fail.
    if (!sqlite3_get_autocommit(db_.handle())) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // When exec throws, open_ stays true and the destructor rolls back.
    open_ = false;
}

Attachment::Attachment(Database& db, const QString& path, const std::string& schema, bool readOnly)
    : db_(db), schema_(schema) {
    // Percent-encoding keeps '/' so that the path stays a path; mode=rw fails on a missing file
    // instead of creating it.
    const QString uri = "file:" + QString::fromUtf8(QUrl::toPercentEncoding(path, "/")) +
                        (readOnly ? "?mode=ro" : "?mode=rw");
    Query attach(db_, "ATTACH DATABASE ?1 AS \"" + schema_ + '"');
    attach.bindText(1, uri).run();
}

Attachment::~Attachment() {
    const std::string detach = "DETACH DATABASE \"" + schema_ + '"';
    // Errors are ignored here, because a destructor must not throw.
    sqlite3_exec(db_.handle(), detach.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace kv::store
