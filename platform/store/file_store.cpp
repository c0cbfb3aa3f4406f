/*
 * Opens, creates and names the per-table SQLite data files, and joins several of them into one
 * write. open sorts each way an opening can go wrong into an Opening state with a reason for the
 * file manager. A path that cannot be formed and an absent or empty file count as Missing, an
 * unreadable file as Failed, an unwritable one as RefusedWrite, and store errors by their kind. A
 * writable opening also returns the file to rollback-journal mode and tries to give it its kept
 * count. beginWrite hands back a FileWrite, which attaches each joined file to the writing
 * connection and may begin one transaction over them all.
 */
#include "platform/store/file_store.h"

#include "platform/store/file_access.h"
#include "platform/store/transaction.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <stdexcept>

namespace kv::store {
namespace {

const QString kNoDirectory = QStringLiteral("the current directory no longer exists");

// A write over attached files: the joined tables sit on the writing table's
// connection under the schemas "joined1", "joined2", ...
class FileWrite : public WriteScope {
public:
    FileWrite(OpenFile& own, const std::vector<JoinedTable>& joined, bool transaction) : own_(own.table()) {
        Database& db = own.database();
        for (const JoinedTable& other : joined) {
            const auto* file = dynamic_cast<const OpenFile*>(other.table);
            if (!file) throw std::logic_error("a write joins tables of one store");
            // Schemas are numbered in the order of joined, so joined(i) is the i-th table the
            // caller passed: the first is "joined1", the second "joined2".
            const std::string schema = "joined" + std::to_string(tables_.size() + 1);
            attachments_.push_back(std::make_unique<Attachment>(db, file->place(), schema, other.readOnly));
            tables_.push_back(std::make_unique<TableFile>(db, schema, file->name(), file->recordSize()));
        }
        // Begun only after every file is attached, so that the transaction covers the joined
        // tables too; without it commit does nothing.
        if (transaction) transaction_.emplace(db);
    }

    Table& own() override { return own_; }
    // at() throws out_of_range for an index beyond the joined tables.
    Table& joined(std::size_t index) override { return *tables_.at(index); }
    void commit() override {
        if (transaction_) transaction_->commit();
    }

private:
    TableFile& own_;
    // Declared in this order so that the transaction ends before the files
    // are detached.
    std::vector<std::unique_ptr<Attachment>> attachments_;
    std::vector<std::unique_ptr<TableFile>> tables_;
    std::optional<Transaction> transaction_;
};

Opening refused(Opening::State state, const QString& reason) {
    Opening opening;
    opening.state = state;
    opening.reason = reason;
    return opening;
}

}  // namespace

OpenFile::OpenFile(std::unique_ptr<Database> db, const TableSpec& spec, QString path)
    : db_(std::move(db)), table_(*db_, "main", spec.name, spec.recordSize), name_(spec.name), path_(std::move(path)) {}

std::unique_ptr<WriteScope> OpenFile::beginWrite(const std::vector<JoinedTable>& joined, bool transaction) {
    return std::make_unique<FileWrite>(*this, joined, transaction);
}

QString dataFileName(const QString& table) { return table + QStringLiteral(".sqlite"); }

QString FileStore::pathOf(const TableSpec& spec) const {
    // With no folder the current directory is read at each call, so changing it moves where files
    // are looked for. An empty path throws kNoDirectory, which open reports as Missing and create
    // passes on.
    const QString directory = folder_.isEmpty() ? QDir::currentPath() : folder_;
    if (directory.isEmpty()) throw StoreError(kNoDirectory);
    return QDir(directory).absoluteFilePath(dataFileName(spec.name));
}

Opening FileStore::open(const TableSpec& spec, Access access, int busyLimitMs) {
    QString file;
    try {
        file = pathOf(spec);
    } catch (const StoreError& error) {
        return refused(Opening::State::Missing, error.text());
    }
    if (!QFileInfo::exists(file)) return refused(Opening::State::Missing, QStringLiteral("the file does not exist"));
    try {
        auto db = std::make_unique<Database>(
            file, access == Access::ReadOnly ? Database::Access::ReadOnly : Database::Access::ReadWrite, false);
        // The caller's busy limit covers only the checks up to table.check(); after that the
        // ordinary kBusyLimitMs holds.
        db->setBusyLimit(busyLimitMs);
        if (const QString reason = whyNotReadable(file); !reason.isEmpty())
            return refused(Opening::State::Failed, reason);
        if (access == Access::ReadWrite) {
            // A connection granted only read access, though ReadWrite was asked for, counts as
            // refused write access.
            const QString reason = db->readOnly() ? QStringLiteral("the file is read-only") : whyNotWritable(file);
            if (!reason.isEmpty()) return refused(Opening::State::RefusedWrite, reason);
        }
        auto opened = std::make_unique<OpenFile>(std::move(db), spec, file);
        TableFile& table = opened->table();
        const TableFile::State state = table.check();
        // An empty file is reported as Missing, so that the file manager creates the table in it
        // when creation is on.
        if (state == TableFile::State::Empty)
            return refused(Opening::State::Missing, QStringLiteral("the file holds no table"));
        opened->database().setBusyLimit(kBusyLimitMs);
        if (access == Access::ReadWrite) {
            // Only on a writable opening, where the journal mode can be changed.
            opened->database().leaveWalMode("main");
            if (!table.keepsCount()) {
                try {
                    table.keepCount();
                } catch (const StoreError&) {
                    // Locked by another program meanwhile: counted by reading until a later opening.
                }
            }
        }
        Opening opening;
        // A damaged or missing key still hands the table over, so the caller can rebuild the key
        // on it and open again.
        opening.state = state == TableFile::State::KeyInvalid ? Opening::State::KeyInvalid : Opening::State::Opened;
        if (state == TableFile::State::KeyInvalid) opening.reason = QStringLiteral("the key is missing or damaged");
        opening.table = std::move(opened);
        return opening;
    } catch (const StoreError& error) {
        // Busy is checked before read-only, so a lock held elsewhere leads to a retry rather than
        // read-only use. A read-only error on a read-only opening counts as Failed.
        if (error.busy()) return refused(Opening::State::RefusedBusy, error.text());
        if (error.readOnly() && access == Access::ReadWrite) return refused(Opening::State::RefusedWrite, error.text());
        return refused(Opening::State::Failed, error.text());
    }
}

void FileStore::create(const TableSpec& spec) {
    const QString path = pathOf(spec);
    // Thrown with the ReadOnly kind, so the caller treats a folder it may not create in like
    // refused write access.
    if (const QString reason = whyNotCreatable(path); !reason.isEmpty())
        throw StoreError(StoreError::Kind::ReadOnly, reason);
    Database db(path, Database::Access::ReadWrite, true);
    db.setBusyLimit(kBusyLimitMs);
    TableFile(db, "main", spec.name, spec.recordSize).create();
}

QStringList FileStore::filesOf(const TableSpec& spec) const {
    const QString file = pathOf(spec);
    // The rollback journal, write-ahead log and log index sit beside the data file under these
    // suffixes.
    return {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
}

}  // namespace kv::store
