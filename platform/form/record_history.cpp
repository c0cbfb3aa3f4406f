/*
 * Registers record buffers with their history copies and maps controls to byte spans of the buffer
 * registered last. save copies each whole buffer into its copy, and restore copies one control's
 * span back. A field stores an index into files_ rather than a pointer, so later addFile calls
 * that grow the vector leave it valid.
 */
#include "platform/form/record_history.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv::window {

void RecordHistory::addFile(const FormRecord& record, char* history) { files_.push_back({record, history}); }

void RecordHistory::addField(int control, int field) {
    if (files_.empty()) throw std::logic_error("a history field needs a history record first");
    const std::vector<FieldSpan>& spans = files_.back().record.fields;
    if (field < 1 || field > int(spans.size()))
        throw std::out_of_range("the history record has no field " + std::to_string(field));
    // Field numbers start at 1, so field 1 is spans[0]. With three spans, field 4 throws.
    fields_.push_back({control, files_.size() - 1, spans[std::size_t(field - 1)]});
}

void RecordHistory::save() {
    for (const File& file : files_) std::memcpy(file.history, file.record.bytes, std::size_t(file.record.size));
}

bool RecordHistory::has(int control) const {
    return std::any_of(fields_.begin(), fields_.end(), [control](const Field& f) { return f.control == control; });
}

void RecordHistory::restore(int control) {
    for (const Field& field : fields_) {
        if (field.control != control) continue;
        const File& file = files_[field.file];
        std::memcpy(file.record.bytes + field.span.offset, file.history + field.span.offset,
                    std::size_t(field.span.width));
        // Only the first entry for a control is used. A second entry added for the same control is
        // never restored.
        return;
    }
}

std::vector<int> RecordHistory::controls() const {
    std::vector<int> result;
    for (const Field& field : fields_) result.push_back(field.control);
    return result;
}

}  // namespace kv::window
