/*
 * Builds each thread's table instances and connects the thread's file and relation managers to
 * them. ThreadTables binds each table's layout, record buffer and key. ThreadFileManager::INIT
 * sets up the store over that buffer and then publishes itself through the member-pointer
 * reference named in its FileSettings. ThreadRelationManager::initFile must run its file manager's
 * INIT before its own. A relation manager's KILL takes both down and clears both references before
 * the file manager's slot is freed.
 */
#include "data/thread_tables.h"

#include "data/anim_tables.h"
#include "data/forma1_tables.h"
#include "data/table_layouts.h"

#include <stdexcept>

namespace kv {

// Resolves a field number to the offset and width the store addresses. A number the layout lacks,
// or a field that is not decimal, throws logic_error instead of giving a bad key component.
store::PackedField packedField(const RecordLayout& layout, int number) {
    const FieldDef* field = layout.field(number);
    if (!field || field->kind != FieldKind::Decimal)
        throw std::logic_error("a packed field must be a decimal field of its layout");
    return {field->offset, field->width};
}

// Field 1 starts the record: fields follow each other from offset 0.
char* recordStart(RecordBuffer& record) { return record.data(); }

// The record buffers are declared before FORMA1 and ANIM, so they are already constructed when the
// TableInstance references bind to them.
ThreadTables::ThreadTables()
    : FRM_RECORD(forma1Layout()),
      ANI_RECORD(animLayout()),
      HISTORY_FRM_RECORD(forma1Layout()),
      HISTORY_ANI_RECORD(animLayout()),
      FORMA1{forma1Layout(), FRM_RECORD, FRM_K1()},
      ANIM{animLayout(), ANI_RECORD, ANI_K1()} {}

ThreadTables::~ThreadTables() = default;

void ThreadFileManager::INIT() {
    // settings_.table is a member pointer, so the same code serves FORMA1 or ANIM, depending on
    // the FileSettings this manager was given.
    TableInstance& table = tables_.*settings_.table;
    FileManager::INIT(table.layout.tableName(), errors_);
    setName(QString::fromUtf8(settings_.nameInMessages));
    // The store reads and fills the record in place, over the layout's full size starting at the
    // buffer's first byte.
    setBuffer(recordStart(table.record), table.layout.size());
    setCreate(true);
    setLockRecoveryWait(10);
    ADDKEY(table.key, QString::fromUtf8(settings_.keyDescription));
    // Published last, so the thread's ACCESS_ reference is non-null only once the manager is fully
    // set up.
    tables_.*settings_.reference = this;
}

void ThreadFileManager::KILL() {
    FileManager::KILL();
    // Cleared after the base KILL has run, so the reference is null from then on.
    tables_.*settings_.reference = nullptr;
}

void ThreadRelationManager::initFile() {
    (tables_.*file_)->INIT();
    // The file manager's INIT must come first: it sets up the file that this relation manager is
    // built over.
    RELATIONMANAGER::INIT(*(tables_.*file_), true);
}

void ThreadRelationManager::KILL() {
    (tables_.*file_)->KILL();
    RELATIONMANAGER::KILL();
    // Both references are cleared before the slot is reset, so neither points at the file manager
    // once it is freed.
    tables_.*reference_ = nullptr;
    (tables_.*file_).reset();
}

}  // namespace kv
