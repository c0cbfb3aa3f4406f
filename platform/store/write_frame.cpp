#include "platform/store/write_frame.h"

#include <sqlite3.h>

#include <string>

namespace kv::store {
namespace {

void refuseIfReadOnly(const FileManager& file) {
    if (file.readOnly())
        throw StoreError(SQLITE_READONLY,
                         QStringLiteral("%1 was opened read-only because %2").arg(file.name(), file.readOnlyReason()));
}

}  // namespace

WriteFrame::WriteFrame(FileManager& own, const std::vector<JoinedFile>& joined, bool transaction)
    : own_(*own.file_) {
    refuseIfReadOnly(own);
    for (const JoinedFile& other : joined)
        if (other.written) refuseIfReadOnly(*other.file);
    Database& db = *own.db_;
    for (const JoinedFile& other : joined) {
        const std::string schema = "joined" + std::to_string(tables_.size() + 1);
        attachments_.push_back(std::make_unique<Attachment>(db, other.file->path_, schema, other.file->readOnly()));
        tables_.push_back(std::make_unique<TableFile>(db, schema, other.file->table(), other.file->recordSize()));
    }
    if (transaction) transaction_.emplace(db);
}

void WriteFrame::commit() {
    if (transaction_) transaction_->commit();
}

}  // namespace kv::store
