/*
 * Turns a list control's layout declaration, held in its extra JSON object, into a ListLook. The
 * look holds the line height, the colours of the highlighted line, and one ListColumn per entry of
 * the "columns" array, in array order. Two helpers read alignment names and colours. Any malformed
 * value goes through fail, which throws LayoutError, so listLookOf either returns a complete look
 * or throws.
 */
#include "platform/browse/list_columns.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kv::browse {
namespace {

using window::Alignment;
using window::LayoutError;

// Never returns. The message carries the control's number and label so the bad declaration can be
// found in the layout.
[[noreturn]] void fail(const window::ControlLayout& list, const QString& what) {
    throw LayoutError(QStringLiteral("list %1 (%2): %3").arg(list.number).arg(list.label, what).toStdString());
}

// A missing key gives the caller's default: Left for cells, Center for headers. A value that is
// present but is not one of the three lowercase names fails, and so does a non-string, which reads
// as an empty name.
Alignment alignmentOf(const window::ControlLayout& list, const QJsonValue& value, Alignment absent) {
    if (value.isUndefined()) return absent;
    const QString name = value.toString();
    if (name == QLatin1String("left")) return Alignment::Left;
    if (name == QLatin1String("right")) return Alignment::Right;
    if (name == QLatin1String("center")) return Alignment::Center;
    fail(list, QStringLiteral("unknown alignment \"%1\"").arg(name));
}

// A colour as layouts write it: a number, or hexadecimal 00BBGGRR with a
// trailing 'h'.
std::int32_t colorOf(const window::ControlLayout& list, const QJsonValue& value) {
    // A missing colour keeps COLOR_NONE, so the model later falls back to the palette.
    if (value.isUndefined()) return window::COLOR_NONE;
    if (value.isDouble()) return std::int32_t(value.toInteger());
    const QString text = value.toString();
    bool ok = false;
    // The final character is dropped before the base-16 parse, so "00080FFh" parses "00080FF" to
    // 0x80FF. The 'h' suffix, in either case, is checked only afterwards.
    const std::int32_t color = std::int32_t(text.chopped(1).toLongLong(&ok, 16));
    if (!text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive) || !ok)
        fail(list, QStringLiteral("bad colour \"%1\"").arg(text));
    return color;
}

}  // namespace

ListLook listLookOf(const window::ControlLayout& list) {
    const QJsonObject& json = list.extra;
    ListLook look;
    // A missing or non-numeric lineHeight reads as 0, which leaves the view's default line height.
    look.lineHeight = json.value(QLatin1String("lineHeight")).toInt();
    look.selectedColor = colorOf(list, json.value(QLatin1String("selectedColor")));
    look.selectedBackground = colorOf(list, json.value(QLatin1String("selectedBackground")));
    for (const QJsonValue& value : json.value(QLatin1String("columns")).toArray()) {
        const QJsonObject column = value.toObject();
        ListColumn c;
        c.field = column.value(QLatin1String("field")).toString();
        // The field is the one required key. Width, indent and header fall back to 0 or empty when
        // absent.
        if (c.field.isEmpty()) fail(list, QStringLiteral("a column without a field"));
        c.width = column.value(QLatin1String("width")).toInt();
        c.alignment = alignmentOf(list, column.value(QLatin1String("align")), Alignment::Left);
        c.indent = column.value(QLatin1String("indent")).toInt();
        c.header = column.value(QLatin1String("header")).toString();
        c.headerAlignment = alignmentOf(list, column.value(QLatin1String("headerAlign")), Alignment::Center);
        const QString picture = column.value(QLatin1String("picture")).toString();
        // A missing picture reaches parsePicture as an empty string. Whatever it cannot parse
        // fails with the column's field named.
        const std::optional<text::Picture> parsed = text::parsePicture(picture);
        if (!parsed) fail(list, QStringLiteral("column %1: bad picture \"%2\"").arg(c.field, picture));
        c.picture = *parsed;
        look.columns.push_back(c);
    }
    return look;
}

}  // namespace kv::browse
