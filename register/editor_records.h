#pragma once
// What both editors do with the thread's record buffers: bind the window's
// entries to the record's fields, describe the record to the update form,
// and clear the history record the first time the editor runs on a thread.
#include "data/record_buffer.h"
#include "platform/form/record_history.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/window.h"

namespace kv {

// Binds each control whose variable names a field of record to that field;
// other names are left to the caller's binder (nullopt).
std::optional<text::ValueRef> bindRecordField(RecordBuffer& record, const QString& use);
window::Binder recordBinder(RecordBuffer& record);

// The record as the update form sees it: its bytes and every field's place.
window::FormRecord formRecordOf(RecordBuffer& record);

// Clears history the first time Editor runs on the running thread; later
// runs on the thread find it as the last completed form left it.
template <class Editor>
void clearHistoryOnFirstRun(RecordBuffer& history) {
    struct Cleared {};
    threads::LogicalThread& thread = threads::currentThread();
    if (thread.find<Cleared>()) return;
    history.clear();
    thread.emplace<Cleared>();
}

}  // namespace kv
