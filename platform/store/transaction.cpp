#include "platform/store/transaction.h"

#include <QUrl>
#include <sqlite3.h>

namespace kv::store {

Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // A failed statement may already have ended the transaction.
    if (open_ && !sqlite3_get_autocommit(db_.handle())) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}

Attachment::Attachment(Database& db, const QString& path, const std::string& schema, bool readOnly)
    : db_(db), schema_(schema) {
    const QString uri = "file:" + QString::fromUtf8(QUrl::toPercentEncoding(path, "/")) +
                        (readOnly ? "?mode=ro" : "?mode=rw");
    Query attach(db_, "ATTACH DATABASE ?1 AS \"" + schema_ + '"');
    attach.bindText(1, uri).run();
}

Attachment::~Attachment() {
    const std::string detach = "DETACH DATABASE \"" + schema_ + '"';
    sqlite3_exec(db_.handle(), detach.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace kv::store
