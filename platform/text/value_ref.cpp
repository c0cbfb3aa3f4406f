/*
 * Implements the typed accessors of ValueRef by handing the view's bytes to the layout code of
 * each kind: fixed text, packed decimal or day number. Each accessor first asserts the view's
 * kind, which debug builds check.
 */
#include "platform/text/value_ref.h"

#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"

namespace kv::text {

QString ValueRef::text() const {
    Q_ASSERT(kind == ValueKind::Text);
    return fixedToString(raw());
}

bool ValueRef::setText(QStringView value) const {
    Q_ASSERT(kind == ValueKind::Text);
    return setFixedText(bytes, width, value);
}

qint64 ValueRef::number() const {
    Q_ASSERT(kind == ValueKind::Decimal);
    return unpackDecimal(bytes, width);
}

void ValueRef::setNumber(qint64 value) const {
    Q_ASSERT(kind == ValueKind::Decimal);
    packDecimal(bytes, width, value);
}

qint32 ValueRef::date() const {
    Q_ASSERT(kind == ValueKind::Date);
    return loadDayNumber(bytes);
}

void ValueRef::setDate(qint32 dayNumber) const {
    Q_ASSERT(kind == ValueKind::Date);
    storeDayNumber(bytes, dayNumber);
}

}  // namespace kv::text
