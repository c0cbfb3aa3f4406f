/*
 * Reads a report layout from JSON into a ReportLayout, checking it as it goes and throwing
 * ReportError that names the layout and the place in it. parseReportLayout parses the document,
 * and Parser reads the sheet, the report area and the report font, then walks the bands
 * recursively. Break groups nest one inside another, detail bands belong only in the innermost,
 * and each break group or text control with a variable takes the next slot in layout.uses, in
 * reading order. Fonts pass from the report to the band to the control, and the ReportLayout
 * helpers give limits clipped to the sheet.
 */
#include "platform/report/report_layout.h"

#include "platform/text/picture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <utility>

namespace kv::report {
namespace {

// Lengths closer than this are equal: layouts give whole or half millimetres.
constexpr double kSlackMm = 1e-6;

// Control kinds and alignments are looked up by their JSON names, which must match exactly, letter
// case included.
constexpr std::array<std::pair<const char*, ControlKind>, 4> kControlKinds{{
    {"text", ControlKind::Text}, {"count", ControlKind::Count},
    {"line", ControlKind::Line}, {"box", ControlKind::Box},
}};

constexpr std::array<std::pair<const char*, Align>, 3> kAlignments{{
    {"left", Align::Left}, {"right", Align::Right}, {"center", Align::Center},
}};

// The place in the layout a message speaks of, and the layout it is in.
struct Where {
    // This refers to the caller's origin string, so a Where must not outlive it.
    const QString& origin;
    QString place;

    [[noreturn]] void fail(const QString& what) const {
        // With an empty place, the message names only the layout, as in "Report layout X: no
        // detail band".
        const QString at = place.isEmpty() ? origin : QStringLiteral("%1, %2").arg(origin, place);
        throw ReportError(QStringLiteral("Report layout %1: %2").arg(at, what).toStdString());
    }
    Where inside(const QString& inner) const { return {origin, inner}; }
};

template <class Table, class Value>
Value lookUp(const Table& table, const QJsonValue& value, const Where& where, const char* what) {
    // A missing or non-string value gives an empty name, which matches no entry and fails.
    const QString name = value.toString();
    for (const auto& [text, entry] : table)
        if (name == QLatin1String(text)) return entry;
    where.fail(QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), name));
}

double number(const QJsonValue& value, const Where& where, const char* what) {
    // Only a JSON number is accepted; a missing key or a string such as "10" fails.
    if (!value.isDouble()) where.fail(QStringLiteral("%1 must be a number").arg(QLatin1String(what)));
    return value.toDouble();
}

std::optional<double> optionalNumber(const QJsonValue& value, const Where& where, const char* what) {
    // Missing and null both mean absent; any other value that is not a number still fails through
    // number().
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    return number(value, where, what);
}

// [x, y] or [x, y, width, height], width and height possibly null; key
// names the value in messages.
MmRect rectOf(const QJsonValue& value, const Where& where, const char* key = "at") {
    // A value that is not an array gives an empty array, which fails the size check.
    const QJsonArray at = value.toArray();
    if (at.size() != 2 && at.size() != 4)
        where.fail(QStringLiteral("\"%1\" must be [x, y] or [x, y, width, height]").arg(QLatin1String(key)));
    MmRect rect{number(at[0], where, "x"), number(at[1], where, "y"), {}, {}};
    if (at.size() == 4) {
        rect.width = optionalNumber(at[2], where, "the width");
        rect.height = optionalNumber(at[3], where, "the height");
    }
    // An absent width or height counts as 0 here, so only a negative size that is actually given
    // fails.
    if (rect.width.value_or(0) < 0 || rect.height.value_or(0) < 0) where.fail(QStringLiteral("a negative size"));
    return rect;
}

ReportFont fontOver(const QJsonValue& value, const ReportFont& base, const Where& where) {
    // An absent font takes base whole. A present one overrides only the keys it names, and the
    // merged result is checked.
    if (value.isUndefined()) return base;
    if (!value.isObject()) where.fail(QStringLiteral("\"font\" must be an object"));
    const QJsonObject json = value.toObject();
    ReportFont font = base;
    if (json.contains(QLatin1String("name"))) font.name = json.value(QLatin1String("name")).toString();
    if (json.contains(QLatin1String("size"))) font.size = number(json.value(QLatin1String("size")), where, "the font size");
    // A weight that is not a whole number reads as 0, which fails the range check below.
    if (json.contains(QLatin1String("weight"))) font.weight = json.value(QLatin1String("weight")).toInt();
    if (json.contains(QLatin1String("italic"))) font.italic = json.value(QLatin1String("italic")).toBool();
    if (font.size <= 0) where.fail(QStringLiteral("the font needs a size above 0"));
    if (font.weight < 100 || font.weight > 900) where.fail(QStringLiteral("a font weight must lie in 100..900"));
    return font;
}

class Parser {
public:
    Parser(const QString& origin, ReportLayout& layout) : origin_(origin), layout_(layout) {}

    void read(const QJsonObject& report) {
        const Where where{origin_, {}};
        // When no string title is given, the title stays the procedure name set by
        // parseReportLayout.
        layout_.title = report.value(QLatin1String("title")).toString(layout_.title);
        // Without "sheet", "bottom" or "right", the layout keeps the values it was constructed
        // with. They are read before the area because the area check below uses them.
        if (report.contains(QLatin1String("sheet"))) {
            const QJsonArray sheet = report.value(QLatin1String("sheet")).toArray();
            if (sheet.size() != 2) where.fail(QStringLiteral("\"sheet\" must be [width, height]"));
            layout_.sheetWidth = number(sheet[0], where, "the sheet's width");
            layout_.sheetHeight = number(sheet[1], where, "the sheet's height");
        }
        if (report.contains(QLatin1String("bottom")))
            layout_.bottom = number(report.value(QLatin1String("bottom")), where, "the usable bottom");
        if (report.contains(QLatin1String("right")))
            layout_.right = number(report.value(QLatin1String("right")), where, "the usable right line");
        const MmRect area = rectOf(report.value(QLatin1String("area")), where, "area");
        // The area needs all four numbers; a null width or height, which rectOf allows, fails
        // here.
        if (!area.width || !area.height)
            where.fail(QStringLiteral("\"area\" must be [x, y, width, height]"));
        layout_.areaX = area.x;
        layout_.areaY = area.y;
        layout_.areaWidth = *area.width;
        layout_.areaHeight = *area.height;
        // areaBottom is clipped to the usable bottom, so an area starting at or below it is
        // refused. For example, with bottom 280 and area y 290, areaBottom is 280, which is not
        // below 290, so it fails.
        if (layout_.areaY < 0 || layout_.areaBottom() <= layout_.areaY)
            where.fail(QStringLiteral("the report area does not lie on the sheet"));
        font_ = fontOver(report.value(QLatin1String("font")), ReportFont{QStringLiteral("Arial"), 10, 400, false},
                         where.inside(QStringLiteral("report font")));
        // A missing "bands" gives no bands, which then fails the detail check.
        readBands(report.value(QLatin1String("bands")).toArray(), 0);
        if (layout_.details.empty()) where.fail(QStringLiteral("no detail band"));
    }

private:
    // Reads the bands of the report (depth 0) or of the break group at
    // that depth (1 the outermost).
    void readBands(const QJsonArray& bands, std::size_t depth) {
        // Once this level holds a break group, it admits no further break group or detail band.
        bool nested = false;
        for (const QJsonValue& value : bands) {
            const QJsonObject json = value.toObject();
            const QString kind = json.value(QLatin1String("kind")).toString();
            const Where where{origin_, bandName(json)};
            if (kind == QLatin1String("header")) {
                if (depth != 0 || layout_.header) where.fail(QStringLiteral("one page header, at the top level"));
                layout_.header = band(json, BandKind::Header, where);
            } else if (kind == QLatin1String("detail")) {
                // groups only grow, so groups.size() == depth means no group was opened below this
                // level. A detail band placed after a nested break group therefore fails.
                if (nested || layout_.groups.size() != depth)
                    where.fail(QStringLiteral("detail bands belong in the innermost break group"));
                layout_.details.push_back(band(json, BandKind::Detail, where));
            } else if (kind == QLatin1String("footer")) {
                // At depth d, groups[d - 1] is the group whose bands are being read, since each
                // level holds at most one break group.
                if (depth == 0 || layout_.groups[depth - 1].footer)
                    where.fail(QStringLiteral("one footer per break group"));
                layout_.groups[depth - 1].footer = band(json, BandKind::Footer, where);
            } else if (kind == QLatin1String("break")) {
                // A break group after any detail band already read is refused, so detail bands
                // come only after the whole chain of groups.
                if (nested || layout_.groups.size() != depth || !layout_.details.empty())
                    where.fail(QStringLiteral("a break group holds either detail bands or one break group"));
                nested = true;
                BreakGroup group;
                group.label = json.value(QLatin1String("label")).toString();
                group.use = json.value(QLatin1String("use")).toString();
                if (group.use.isEmpty()) where.fail(QStringLiteral("a break group needs a variable (\"use\")"));
                // The group's slot is taken before its bands are read, so it comes ahead of the
                // slots of the text controls inside it; takeUses pairs slots with variables by
                // this position.
                group.slot = int(layout_.uses.size());
                layout_.uses.push_back({group.use, where.place});
                layout_.groups.push_back(std::move(group));
                readBands(json.value(QLatin1String("bands")).toArray(), depth + 1);
            } else {
                where.fail(QStringLiteral("unknown band kind \"%1\"").arg(kind));
            }
        }
    }

    // Kind "detail", number 2 and label "Lines" give "detail band 2 (Lines)"; a number of 0 is
    // left out.
    static QString bandName(const QJsonObject& json) {
        const QString kind = json.value(QLatin1String("kind")).toString();
        const QString label = json.value(QLatin1String("label")).toString();
        const int number = json.value(QLatin1String("number")).toInt();
        QString name = QStringLiteral("%1 band").arg(kind);
        if (number != 0) name += QStringLiteral(" %1").arg(number);
        if (!label.isEmpty()) name += QStringLiteral(" (%1)").arg(label);
        return name;
    }

    ReportBand band(const QJsonObject& json, BandKind kind, const Where& where) {
        ReportBand band;
        band.kind = kind;
        band.number = json.value(QLatin1String("number")).toInt();
        band.label = json.value(QLatin1String("label")).toString();
        const MmRect at = rectOf(json.value(QLatin1String("at")), where);
        // Every band needs a height; only the header needs a width as well.
        if (!at.height || (kind == BandKind::Header && !at.width))
            where.fail(QStringLiteral("a band needs \"at\": [x, y, width, height]"));
        band.x = at.x;
        band.y = at.y;
        band.width = at.width;
        band.height = *at.height;
        if (kind == BandKind::Header) {
            // The header is placed on the sheet itself. Other bands are relative to the report
            // area, so their y plus height must fit in the area's clipped height. For example,
            // area y 20 and areaBottom 280 leave 260 mm.
            if (band.x < 0 || band.y < 0 || band.x + *band.width > layout_.sheetWidth + kSlackMm ||
                band.y + band.height > layout_.usableBottom() + kSlackMm)
                where.fail(QStringLiteral("the page header does not lie on the sheet"));
        } else if (band.y < 0 || band.y + band.height > layout_.areaBottom() - layout_.areaY + kSlackMm) {
            where.fail(QStringLiteral("the band is taller than the report area on the sheet"));
        }
        // The band's font builds on the report font and is the base for its controls' fonts.
        const ReportFont font = fontOver(json.value(QLatin1String("font")), font_, where);
        for (const QJsonValue& control : json.value(QLatin1String("controls")).toArray())
            band.controls.push_back(controlOf(control.toObject(), band, font, where));
        return band;
    }

    ReportControl controlOf(const QJsonObject& json, const ReportBand& band, const ReportFont& bandFont,
                            const Where& bandWhere) {
        ReportControl c;
        c.number = json.value(QLatin1String("number")).toInt();
        c.label = json.value(QLatin1String("label")).toString();
        QString place = c.number != 0 ? QStringLiteral("control %1").arg(c.number) : QStringLiteral("a control");
        if (!c.label.isEmpty()) place += QStringLiteral(" (%1)").arg(c.label);
        // The control's place extends the band's, as in "detail band 2, control 3 (Total)".
        const Where where = bandWhere.inside(QStringLiteral("%1, %2").arg(bandWhere.place, place));
        c.kind = lookUp<decltype(kControlKinds), ControlKind>(kControlKinds, json.value(QLatin1String("kind")), where,
                                                              "control kind");
        c.at = rectOf(json.value(QLatin1String("at")), where);
        c.use = json.value(QLatin1String("use")).toString();
        c.text = json.value(QLatin1String("text")).toString();
        c.picture = json.value(QLatin1String("picture")).toString();
        if (json.contains(QLatin1String("align")))
            c.align = lookUp<decltype(kAlignments), Align>(kAlignments, json.value(QLatin1String("align")), where,
                                                           "alignment");
        // A missing or null indent counts as 0.
        c.indent = optionalNumber(json.value(QLatin1String("indent")), where, "the indent").value_or(0);
        c.transparent = json.value(QLatin1String("transparent")).toBool();
        c.font = fontOver(json.value(QLatin1String("font")), bandFont, where);
        if (c.indent < 0) where.fail(QStringLiteral("a negative indent"));

        std::optional<text::Picture> picture;
        if (!c.picture.isEmpty()) {
            // A picture given on any kind of control must parse, though only Count requires one.
            picture = text::parsePicture(c.picture);
            if (!picture) where.fail(QStringLiteral("unknown picture \"%1\"").arg(c.picture));
        }
        switch (c.kind) {
        case ControlKind::Text:
            // A text control needs exactly one of "use" and "text"; both or neither fail.
            if (c.use.isEmpty() == c.text.isEmpty())
                where.fail(QStringLiteral("a text control prints either a variable (\"use\") or a constant (\"text\")"));
            if (!c.use.isEmpty()) {
                c.slot = int(layout_.uses.size());
                layout_.uses.push_back({c.use, where.place});
            }
            break;
        case ControlKind::Count:
            // A missing picture fails here too, as does one that does not suit decimals.
            if (!picture || !text::suits(*picture, text::ValueKind::Decimal))
                where.fail(QStringLiteral("a count needs a number picture"));
            break;
        case ControlKind::Line:
        case ControlKind::Box:
            if (!c.at.width || !c.at.height) where.fail(QStringLiteral("needs \"at\": [x, y, width, height]"));
            break;
        }
        const bool printsText = c.kind == ControlKind::Text || c.kind == ControlKind::Count;
        // A given width must exceed the indent: width 5 with indent 5 fails. An unset width skips
        // this check.
        if (printsText && c.at.width && *c.at.width <= c.indent)
            where.fail(QStringLiteral("its width leaves no room past its indent"));
        if (printsText && !liesOnTheSheet(c, band)) where.fail(QStringLiteral("does not lie on the sheet"));
        // Only a control with a height is checked against its band, with kSlackMm allowed at
        // either edge.
        if (c.at.height && (c.at.y < -kSlackMm || c.at.y + *c.at.height > band.height + kSlackMm))
            where.fail(QStringLiteral("lies outside its band"));
        return c;
    }

    // A text's box lies across the sheet; one of default size is given room
    // up to the usable right line at the most, so it must start before it.
    bool liesOnTheSheet(const ReportControl& c, const ReportBand& band) const {
        // Header controls are measured from the sheet's edge, others from the report area's left
        // edge plus the band's x.
        const double left = layout_.sheetLeft(band) + c.at.x;
        if (left < -kSlackMm) return false;
        // With a usable right of 190, a default-width text starting at 189 passes and one starting
        // at 190 fails.
        return c.at.width ? left + *c.at.width <= layout_.sheetWidth + kSlackMm : left < layout_.usableRight();
    }

    const QString& origin_;
    ReportLayout& layout_;
    ReportFont font_;
};

}  // namespace

// Returns the first detail band with that number, or null when there is none.
const ReportBand* ReportLayout::detail(int number) const {
    for (const ReportBand& band : details)
        if (band.number == number) return &band;
    return nullptr;
}

double ReportLayout::sheetLeft(const ReportBand& band) const {
    return band.kind == BandKind::Header ? band.x : areaX + band.x;
}

// A bottom beyond the sheet is clipped to the sheet height, and a missing bottom means the sheet
// height.
double ReportLayout::usableBottom() const { return std::min(bottom.value_or(sheetHeight), sheetHeight); }

double ReportLayout::usableRight() const { return std::min(right.value_or(sheetWidth), sheetWidth); }

// An area reaching past the usable bottom ends at it.
double ReportLayout::areaBottom() const { return std::min(areaY + areaHeight, usableBottom()); }

ReportLayout parseReportLayout(const QByteArray& json, const QString& origin, const QString& procedure) {
    const Where where{origin, {}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A syntax error is reported with Qt's own message. A document whose top level is an array
    // gives an empty object and so fails as having no report.
    if (document.isNull()) where.fail(error.errorString());
    const QJsonValue report = document.object().value(QLatin1String("report"));
    if (!report.isObject()) where.fail(QStringLiteral("no \"report\" object"));
    ReportLayout layout;
    layout.origin = origin;
    layout.title = procedure;
    Parser(origin, layout).read(report.toObject());
    return layout;
}

ReportLayout loadReportLayout(const QString& procedure) {
    // Layouts are read from Qt resources named after the procedure, so procedure "invoice" reads
    // ":/layouts/invoice.json".
    const QString path = QStringLiteral(":/layouts/%1.json").arg(procedure);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Where{path, {}}.fail(QStringLiteral("cannot be read"));
    return parseReportLayout(file.readAll(), path, procedure);
}

}  // namespace kv::report
