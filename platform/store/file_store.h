#pragma once
// The data files' store: one SQLite file per table in a folder, named after
// the table ("FORMA1" is FORMA1.sqlite), each opened on a connection of its
// own. A write over several tables attaches the others' files to the
// writing table's connection, so that one transaction covers them all.
//
// Opening a file: a missing (or empty) file counts as missing; the file
// system's refusal to write the file or its folder, or a file of a newer
// format, as refused write access; a file that is not ours is refused with
// the reason; a file that another program left in write-ahead-log mode is
// put back into rollback-journal mode, which atomic writes over two files
// need; a file made before the count of records was kept is given its count.
#include "platform/store/database.h"
#include "platform/store/store.h"
#include "platform/store/table_file.h"

#include <QString>
#include <memory>

namespace kv::store {

class FileStore : public Store {
public:
    // folder: where the data files are; empty: the current directory, as it
    // is at each opening.
    explicit FileStore(QString folder = QString()) : folder_(std::move(folder)) {}

    Opening open(const TableSpec& spec, Access access, int busyLimitMs) override;
    void create(const TableSpec& spec) override;
    // FORMA1.sqlite, and its rollback journal, write-ahead log and the log's
    // index.
    QStringList filesOf(const TableSpec& spec) const override;

private:
    // The data file's absolute path; throws when the current directory has
    // gone (never a file at the root).
    QString pathOf(const TableSpec& spec) const;

    QString folder_;
};

// A data file opened on its own connection.
class OpenFile : public OpenTable {
public:
    OpenFile(std::unique_ptr<Database> db, const TableSpec& spec, QString path);

    TableFile& table() override { return table_; }
    QString place() const override { return path_; }
    void rebuildKey() override { table_.rebuildKey(); }
    void repairCount() override { table_.keepCount(); }
    std::unique_ptr<WriteScope> beginWrite(const std::vector<JoinedTable>& joined, bool transaction) override;

    Database& database() { return *db_; }
    const QString& name() const { return name_; }
    int recordSize() const { return table_.recordSize(); }

private:
    std::unique_ptr<Database> db_;
    TableFile table_;  // on db_'s main schema
    QString name_;     // the table's
    QString path_;     // absolute
};

}  // namespace kv::store
