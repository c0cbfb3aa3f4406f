/*
 * Gives typed access to a record buffer. Each accessor resolves its FieldKey against the buffer's
 * layout, checks the field's kind, then reads or writes the bytes at the field's offset through
 * the text helpers. A missing field or a wrong kind ends the program with qFatal, naming the table
 * and the field. Assignment keeps the existing storage when the sizes match.
 */
#include "data/record_buffer.h"

#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"

#include <QtGlobal>
#include <algorithm>

namespace kv {
namespace {

const char* kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text: return "text";
    case FieldKind::Decimal: return "decimal";
    case FieldKind::Date: return "date";
    }
    return "?";
}

}  // namespace

const FieldDef* FieldKey::find(const RecordLayout& layout) const {
    // A definition counts only if the layout's field of that number is the very same object. A
    // FieldDef taken from the FORMA1 layout and used on an ANIM buffer therefore finds nothing,
    // even when ANIM has a field of that number.
    if (auto* def = std::get_if<const FieldDef*>(&key_)) {
        const FieldDef* own = layout.field((*def)->number);
        return own == *def ? own : nullptr;
    }
    if (auto* number = std::get_if<int>(&key_)) return layout.field(*number);
    return layout.field(std::get<QString>(key_));
}

QString FieldKey::describe() const {
    if (auto* def = std::get_if<const FieldDef*>(&key_)) return (*def)->name;
    if (auto* number = std::get_if<int>(&key_)) return QStringLiteral("number %1").arg(*number);
    return std::get<QString>(key_);
}

RecordBuffer::RecordBuffer(const RecordLayout& layout)
    : layout_(&layout), bytes_(std::size_t(layout.size())) {
    clear();
}

// When the sizes match, copying into the existing vector leaves bytes_.data() unchanged, so
// ValueRef views from ref() still point at live bytes. Otherwise the vector is replaced.
RecordBuffer& RecordBuffer::operator=(const RecordBuffer& other) {
    layout_ = other.layout_;
    if (bytes_.size() == other.bytes_.size())
        std::copy(other.bytes_.begin(), other.bytes_.end(), bytes_.begin());
    else
        bytes_ = other.bytes_;
    return *this;
}

void RecordBuffer::clear() {
    // Each field is filled over exactly its width: text fields with spaces, decimal and date
    // fields with zero bytes.
    for (const FieldDef& field : layout_->fields()) {
        if (field.kind == FieldKind::Text)
            std::fill_n(at(field), field.width, ' ');
        else
            std::fill_n(at(field), field.width, '\0');
    }
}

QString RecordBuffer::text(FieldKey field) const {
    const FieldDef& def = resolve(field, FieldKind::Text);
    return text::fixedToString({at(def), def.width});
}

bool RecordBuffer::setText(FieldKey field, QStringView value) {
    const FieldDef& def = resolve(field, FieldKind::Text);
    return text::setFixedText(at(def), def.width, value);
}

void RecordBuffer::setTextBytes(FieldKey field, QByteArrayView cp1251) {
    const FieldDef& def = resolve(field, FieldKind::Text);
    text::assignFixed(at(def), def.width, cp1251);
}

qint64 RecordBuffer::number(FieldKey field) const {
    const FieldDef& def = resolve(field, FieldKind::Decimal);
    return text::unpackDecimal(at(def), def.width);
}

void RecordBuffer::setNumber(FieldKey field, qint64 value) {
    const FieldDef& def = resolve(field, FieldKind::Decimal);
    text::packDecimal(at(def), def.width, value);
}

qint32 RecordBuffer::date(FieldKey field) const {
    return text::loadDayNumber(at(resolve(field, FieldKind::Date)));
}

void RecordBuffer::setDate(FieldKey field, qint32 dayNumber) {
    text::storeDayNumber(at(resolve(field, FieldKind::Date)), dayNumber);
}

QByteArrayView RecordBuffer::fieldBytes(FieldKey field) const {
    const FieldDef& def = resolve(field);
    return {at(def), def.width};
}

text::ValueRef RecordBuffer::ref(FieldKey field) {
    const FieldDef& def = resolve(field);
    return {def.kind, def.width, at(def)};
}

bool RecordBuffer::setBytes(QByteArrayView record) {
    // A size mismatch returns before any copy, so the buffer keeps its old bytes.
    if (record.size() != qsizetype(bytes_.size())) return false;
    std::copy(record.begin(), record.end(), bytes_.begin());
    return true;
}

bool operator==(const RecordBuffer& a, const RecordBuffer& b) {
    // Equal only for the same layout object and identical bytes, so two distinct layouts with
    // identical fields still compare unequal.
    return a.layout_ == b.layout_ && a.bytes_ == b.bytes_;
}

const FieldDef& RecordBuffer::resolve(const FieldKey& field) const {
    const FieldDef* def = field.find(*layout_);
    if (!def)
        qFatal("%s has no field %s", qPrintable(layout_->tableName()), qPrintable(field.describe()));
    return *def;
}

const FieldDef& RecordBuffer::resolve(const FieldKey& field, FieldKind kind) const {
    const FieldDef& def = resolve(field);
    // The kind is checked only after the field resolves, so a misspelt name reports a missing
    // field rather than a kind mismatch.
    if (def.kind != kind)
        qFatal("%s is a %s field, used as %s", qPrintable(def.name), kindName(def.kind),
               kindName(kind));
    return def;
}

}  // namespace kv
