#pragma once
// A record buffer: exactly layout.size() bytes in the record's byte layout,
// with typed access to its fields. Text is Windows-1251 in the buffer and
// becomes a QString only on the way out.
//
// Fields are named by their definition, their name ("FRM:F2", any case) or
// their number (FRM_NOMSV). Naming a field the layout does not have, or
// reading a field as the wrong kind, is a fault in the program and stops it
// with a message that names the field.
#include "data/record_layout.h"
#include "platform/text/value_ref.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <variant>
#include <vector>

namespace kv {

// Names a field by its definition, its name or its number.
class FieldKey {
public:
    FieldKey(const FieldDef& field) : key_(&field) {}
    FieldKey(int number) : key_(number) {}
    FieldKey(const char* name) : key_(QString::fromLatin1(name)) {}
    FieldKey(const QString& name) : key_(name) {}
    FieldKey(QStringView name) : key_(name.toString()) {}

private:
    friend class RecordBuffer;
    // The field in layout; nullptr when the layout has no such field (a
    // definition counts only if it is that layout's own).
    const FieldDef* find(const RecordLayout& layout) const;
    // The key as a message names it.
    QString describe() const;

    std::variant<const FieldDef*, int, QString> key_;
};

class RecordBuffer {
public:
    // Cleared at start. The layout is not owned and must outlive the buffer
    // (the table layouts live for the whole program).
    explicit RecordBuffer(const RecordLayout& layout);
    // Copies keep this buffer's own storage when the sizes match, so views
    // handed out by ref() stay valid.
    RecordBuffer(const RecordBuffer& other) = default;
    RecordBuffer& operator=(const RecordBuffer& other);

    const RecordLayout& layout() const { return *layout_; }

    // Text fields to spaces, numbers and dates to 0.
    void clear();

    // Text fields. text() is the decoded value without its padding.
    // setText cuts a longer text to the field's width, as assignments between
    // fields of different widths do; it returns false and changes nothing when
    // a character cannot be held in Windows-1251. setTextBytes takes
    // Windows-1251 bytes, cut or padded to the width.
    QString text(FieldKey field) const;
    bool setText(FieldKey field, QStringView value);
    void setTextBytes(FieldKey field, QByteArrayView cp1251);

    // Decimal fields. setNumber keeps the last digits that fit the field.
    qint64 number(FieldKey field) const;
    void setNumber(FieldKey field, qint64 value);

    // Date fields: day numbers, 0 = no date.
    qint32 date(FieldKey field) const;
    void setDate(FieldKey field, qint32 dayNumber);

    // The stored bytes of one field, of any kind.
    QByteArrayView fieldBytes(FieldKey field) const;

    // A view of one field for controls and reports; valid while this buffer
    // lives.
    text::ValueRef ref(FieldKey field);

    // The whole record, for the store. setBytes refuses (false, nothing
    // changed) a record whose size is not layout().size().
    QByteArrayView bytes() const { return {bytes_.data(), qsizetype(bytes_.size())}; }
    // The first of the record's bytes, for the store that reads and fills
    // the whole record; valid while the buffer lives.
    char* data() { return bytes_.data(); }
    bool setBytes(QByteArrayView record);

    friend bool operator==(const RecordBuffer& a, const RecordBuffer& b);

private:
    const FieldDef& resolve(const FieldKey& field, FieldKind kind) const;
    const FieldDef& resolve(const FieldKey& field) const;
    const char* at(const FieldDef& field) const { return bytes_.data() + field.offset; }
    char* at(const FieldDef& field) { return bytes_.data() + field.offset; }

    const RecordLayout* layout_;  // not owned
    std::vector<char> bytes_;
};

}  // namespace kv
