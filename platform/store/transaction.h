#pragma once
// Write transactions and attached files. A transaction begins IMMEDIATE, so
// any wait for the write lock comes before a lock is held, and spans every
// file attached to the connection. Only in rollback-journal mode is the
// commit of several files atomic: a file that another program left in
// write-ahead-log mode is put back first, and a transaction refuses to begin
// over one that stays so.
#include "platform/store/database.h"

#include <QString>
#include <string>

namespace kv::store {

class Transaction {
public:
    // Takes the write lock on every file of the connection, waiting at most
    // the connection's busy limit; throws StoreError when it cannot, or when
    // a file stays in write-ahead-log mode.
    explicit Transaction(Database& db);
    // Rolls back unless committed.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void rollback();

    Database& db_;
    bool open_ = true;
};

// Another data file attached to a connection under a schema name for as
// long as this lives. The file must exist: attaching never creates it.
class Attachment {
public:
    Attachment(Database& db, const QString& path, const std::string& schema, bool readOnly);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

private:
    Database& db_;
    std::string schema_;
};

}  // namespace kv::store
