/*
 * Links a thread's RecordBuffer to the window layer: entry binders and the byte layout the update
 * form keeps history by.
 */
#include "register/editor_records.h"

#include "data/thread_tables.h"

namespace kv {

std::optional<text::ValueRef> bindRecordField(RecordBuffer& record, const QString& use) {
    if (!record.layout().field(use)) return std::nullopt;
    return record.ref(use);
}

window::Binder recordBinder(RecordBuffer& record) {
    // The binder keeps record by reference, so the record must outlive every window bound with it.
    return [&record](const QString& use) { return bindRecordField(record, use); };
}

window::FormRecord formRecordOf(RecordBuffer& record) {
    window::FormRecord form{recordStart(record), record.layout().size(), {}};
    for (const FieldDef& field : record.layout().fields()) form.fields.push_back({field.offset, field.width});
    return form;
}

}  // namespace kv
