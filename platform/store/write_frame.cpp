/*
 * Checks that the own table and each written joined table may be written, then starts the store's
 * write scope over all of them.
 */
#include "platform/store/write_frame.h"

namespace kv::store {
namespace {

void refuseIfReadOnly(const FileManager& file) {
    if (file.readOnly())
        throw StoreError(StoreError::Kind::ReadOnly,
                         QStringLiteral("%1 was opened read-only because %2").arg(file.name(), file.readOnlyReason()));
}

}  // namespace

WriteFrame::WriteFrame(FileManager& own, const std::vector<JoinedFile>& joined, bool transaction) {
    refuseIfReadOnly(own);
    for (const JoinedFile& other : joined)
        if (other.written) refuseIfReadOnly(*other.file);
    std::vector<JoinedTable> tables;
    // Kept in the order of joined, so joined(index) finds the same table.
    for (const JoinedFile& other : joined) tables.push_back({other.file->opened_.get(), other.file->readOnly()});
    scope_ = own.opened_->beginWrite(tables, transaction);
}

}  // namespace kv::store
