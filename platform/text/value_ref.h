#pragma once
// A view of one stored value, a record field or a program-wide variable
// alike, that window controls and report controls are bound to. It does not
// own its bytes: the record buffer or the variable that handed it out does,
// and the view is valid as long as that owner lives.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace kv::text {

enum class ValueKind {
    Text,     // fixed-length Windows-1251 text, padded with spaces
    Decimal,  // packed decimal without decimal places
    Date,     // 32-bit signed little-endian day number, 0 = no date
};

struct ValueRef {
    ValueKind kind = ValueKind::Text;
    int width = 0;          // bytes: the text's length, the decimal's size, 4 for a date
    char* bytes = nullptr;  // not owned

    QByteArrayView raw() const { return {bytes, width}; }

    // Text only. text() is the decoded value without its padding. setText
    // cuts a longer text to the width, as assignments between fields of
    // different widths do; it returns false and changes nothing when a
    // character cannot be held in Windows-1251.
    QString text() const;
    bool setText(QStringView value) const;

    // Decimal only. setNumber keeps the last digits that fit the width.
    qint64 number() const;
    void setNumber(qint64 value) const;

    // Date only: the day number.
    qint32 date() const;
    void setDate(qint32 dayNumber) const;
};

}  // namespace kv::text
