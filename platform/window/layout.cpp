/*
 * Turns a window's JSON layout resource into a WindowLayout. parseLayout reads the window object,
 * then hands each entry of "controls" to controlOf, which fills one ControlLayout through the
 * lookup tables and the font, rectangle and colour helpers. Every check goes through fail, which
 * throws LayoutError naming the origin (and, for a control, its number), so the first problem
 * found ends the parse. loadLayout opens the resource named for a procedure and parses it, and
 * WindowLayout::control finds a parsed control by its number.
 */
#include "platform/window/layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <array>
#include <utility>

namespace kv::window {
namespace {

// Kind names as the "kind" key writes them; "separator" is absent because controlOf handles it
// before any lookup.
constexpr std::array<std::pair<const char*, ControlType>, 19> kKinds{{
    {"string", TYPE_String},     {"image", TYPE_Image},       {"box", TYPE_Box},
    {"ellipse", TYPE_Ellipse},   {"prompt", TYPE_Prompt},     {"entry", TYPE_Entry},
    {"button", TYPE_Button},     {"list", TYPE_List},         {"group", TYPE_Group},
    {"progress", TYPE_Progress}, {"droplist", TYPE_DropList}, {"dropcombo", TYPE_DropCombo},
    {"tab", TYPE_Tab},           {"sheet", TYPE_Sheet},       {"panel", TYPE_Panel},
    {"menubar", TYPE_Menubar},   {"menu", TYPE_Menu},         {"item", TYPE_Item},
    {"toolbar", TYPE_Toolbar},
}};

constexpr std::array<std::pair<const char*, StandardAction>, 6> kActions{{
    {"close", StandardAction::Close},   {"help", StandardAction::Help},
    {"printSetup", StandardAction::PrintSetup}, {"cut", StandardAction::Cut},
    {"copy", StandardAction::Copy},     {"paste", StandardAction::Paste},
}};

constexpr std::array<std::pair<const char*, Alignment>, 4> kAlignments{{
    {"left", Alignment::Left}, {"right", Alignment::Right},
    {"center", Alignment::Center}, {"decimal", Alignment::Decimal},
}};

// Every message starts "Layout <origin>: ", for example "Layout :/layouts/x.json, control 12:
// needs a position".
[[noreturn]] void fail(const QString& origin, const QString& what) {
    throw LayoutError(QStringLiteral("Layout %1: %2").arg(origin, what).toStdString());
}

// A linear search that matches name against the table's texts exactly and case-sensitively. An
// unknown name throws, saying which sort of name it was; because fail never returns, no value is
// needed after the loop.
template <class Table, class Value>
Value lookUp(const Table& table, const QString& name, const QString& origin, const char* what) {
    for (const auto& [text, value] : table)
        if (name == QLatin1String(text)) return value;
    fail(origin, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(what), name));
}

// Each missing key gives its zero default, so an absent or non-object "font" leaves every field at
// 0 or empty, which FontSpec reads as inherited.
FontSpec fontOf(const QJsonValue& value) {
    const QJsonObject font = value.toObject();
    FontSpec spec;
    spec.name = font.value(QLatin1String("name")).toString();
    spec.pointSize = font.value(QLatin1String("size")).toInt();
    spec.style = font.value(QLatin1String("weight")).toInt();
    if (font.value(QLatin1String("italic")).toBool()) spec.style |= FONT_Italic;
    if (font.value(QLatin1String("underline")).toBool()) spec.style |= FONT_Underline;
    if (font.value(QLatin1String("strikeout")).toBool()) spec.style |= FONT_Strikeout;
    // A font that sets only flags, for example italic alone, would have no weight bits;
    // FONT_Normal is added so a non-zero style always carries a weight.
    if (spec.style != 0 && (spec.style & FONT_WeightMask) == 0) spec.style |= FONT_Normal;
    spec.charset = font.value(QLatin1String("charset")).toInt();
    return spec;
}

// Only a JSON number counts. Null, a string or a missing entry gives nullopt, which means "the
// size the content needs" for a width or height and "centred" for the window's x or y.
std::optional<int> optionalInt(const QJsonValue& value) {
    if (value.isDouble()) return value.toInt();
    return std::nullopt;
}

// A missing or null "at" gives nullopt. Anything else must be an array of 2 to 4 entries with
// numeric x and y: [10, 20] gives a rect with no size, and [10, 20, null, 14] gives one with only
// a height. A non-array value becomes an empty array and fails the size check.
std::optional<DialogRect> rectOf(const QJsonValue& value, const QString& origin) {
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    const QJsonArray at = value.toArray();
    if (at.size() < 2 || at.size() > 4 || !at[0].isDouble() || !at[1].isDouble())
        fail(origin, QStringLiteral("\"at\" must be [x, y] or [x, y, width, height]"));
    DialogRect rect;
    rect.x = at[0].toInt();
    rect.y = at[1].toInt();
    if (at.size() > 2) rect.width = optionalInt(at[2]);
    if (at.size() > 3) rect.height = optionalInt(at[3]);
    return rect;
}

// extra keeps the whole object so that kinds which read more keys can reach them later. The
// message origin takes the control number before the kind is checked, so even an unknown kind
// names its control.
ControlLayout controlOf(const QJsonObject& json, const QString& origin) {
    ControlLayout c;
    c.extra = json;
    c.number = json.value(QLatin1String("number")).toInt();
    c.label = json.value(QLatin1String("label")).toString();
    const QString where = QStringLiteral("%1, control %2").arg(origin).arg(c.number);
    const QString kind = json.value(QLatin1String("kind")).toString();
    // A separator is a menu item forced to number 0, whatever number it declares, which exempts it
    // from the non-zero check here and the duplicate check in parseLayout.
    if (kind == QLatin1String("separator")) {
        c.type = TYPE_Item;
        c.number = 0;
    } else {
        c.type = lookUp<decltype(kKinds), ControlType>(kKinds, kind, where, "kind");
        // Number 0 is reserved for separators and, as a parent, for the window itself; a missing
        // "number" key also gives 0 and so fails here.
        if (c.number == 0) fail(where, QStringLiteral("a control needs a number other than 0"));
    }
    c.parent = json.value(QLatin1String("parent")).toInt();
    c.at = rectOf(json.value(QLatin1String("at")), where);
    c.text = json.value(QLatin1String("text")).toString();
    c.use = json.value(QLatin1String("use")).toString();
    c.picture = json.value(QLatin1String("picture")).toString();
    c.required = json.value(QLatin1String("required")).toBool();
    c.readOnly = json.value(QLatin1String("readOnly")).toBool();
    c.immediate = json.value(QLatin1String("imm")).toBool();
    c.skip = json.value(QLatin1String("skip")).toBool();
    c.isDefault = json.value(QLatin1String("default")).toBool();
    c.transparent = json.value(QLatin1String("transparent")).toBool();
    c.hidden = json.value(QLatin1String("hidden")).toBool();
    c.disabled = json.value(QLatin1String("disabled")).toBool();
    // Looked up only when the key is present, so a missing key keeps Alignment::Default, while a
    // present value that matches no name throws; "std" below works the same way.
    if (json.contains(QLatin1String("align")))
        c.alignment = lookUp<decltype(kAlignments), Alignment>(
            kAlignments, json.value(QLatin1String("align")).toString(), where, "alignment");
    c.font = fontOf(json.value(QLatin1String("font")));
    c.color = parseColor(json.value(QLatin1String("color")), where);
    c.background = parseColor(json.value(QLatin1String("background")), where);
    c.tip = json.value(QLatin1String("tip")).toString();
    c.icon = json.value(QLatin1String("icon")).toString();
    c.help = json.value(QLatin1String("help")).toString();
    c.from = json.value(QLatin1String("from")).toString();
    c.drop = json.value(QLatin1String("drop")).toInt();
    c.message = json.value(QLatin1String("msg")).toString();
    if (json.contains(QLatin1String("std")))
        c.action = lookUp<decltype(kActions), StandardAction>(
            kActions, json.value(QLatin1String("std")).toString(), where, "standard action");
    // Only tabs, menus, menu items (separators included) and menu bars may leave out "at"; every
    // other kind must have a position.
    if (c.type != TYPE_Tab && c.type != TYPE_Menu && c.type != TYPE_Item && c.type != TYPE_Menubar &&
        !c.at)
        fail(where, QStringLiteral("needs a position (\"at\")"));
    return c;
}

}  // namespace

// Searches in control order and returns the first match. Number 0 always gives nullptr, so
// separators cannot be found this way. The pointer points into controls and holds only while that
// vector is unchanged.
const ControlLayout* WindowLayout::control(int number) const {
    for (const ControlLayout& c : controls)
        if (c.number == number && number != 0) return &c;
    return nullptr;
}

// A JSON number is taken as it is. A string must be hexadecimal digits followed by 'h' or 'H':
// "0BBFAFDh" is chopped to "0BBFAFD" and read as 0x0BBFAFD. Any other string, a bool, or digits
// without the suffix throws. The cast keeps the low 32 bits.
std::int32_t parseColor(const QJsonValue& value, const QString& origin) {
    if (value.isUndefined() || value.isNull()) return COLOR_NONE;
    if (value.isDouble()) return std::int32_t(value.toInteger());
    const QString text = value.toString();
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)) {
        bool ok = false;
        const std::int32_t color = std::int32_t(text.chopped(1).toLongLong(&ok, 16));
        if (ok) return color;
    }
    fail(origin, QStringLiteral("bad colour \"%1\"").arg(text));
}

// The window's "at" must have exactly four entries with numeric width and height, while x and y
// may be null. An absent "kind" is read as "window". systemMenu and titleBar default to true; the
// other flags default to false.
WindowLayout parseLayout(const QByteArray& json, const QString& origin) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (document.isNull()) fail(origin, error.errorString());
    const QJsonObject root = document.object();
    const QJsonObject window = root.value(QLatin1String("window")).toObject();

    WindowLayout layout;
    layout.procedure = root.value(QLatin1String("procedure")).toString();
    layout.caption = window.value(QLatin1String("caption")).toString();
    const QJsonArray at = window.value(QLatin1String("at")).toArray();
    if (at.size() != 4 || !at[2].isDouble() || !at[3].isDouble())
        fail(origin, QStringLiteral("the window needs \"at\": [x or null, y or null, width, height]"));
    layout.x = optionalInt(at[0]);
    layout.y = optionalInt(at[1]);
    layout.width = at[2].toInt();
    layout.height = at[3].toInt();
    layout.font = fontOf(window.value(QLatin1String("font")));
    layout.background = parseColor(window.value(QLatin1String("background")), origin);
    const QString kind = window.value(QLatin1String("kind")).toString(QStringLiteral("window"));
    if (kind == QLatin1String("frame")) layout.kind = WindowKind::Frame;
    else if (kind == QLatin1String("mdi")) layout.kind = WindowKind::MdiChild;
    else if (kind == QLatin1String("window")) layout.kind = WindowKind::Window;
    else fail(origin, QStringLiteral("unknown window kind \"%1\"").arg(kind));
    layout.resizable = window.value(QLatin1String("resizable")).toBool();
    layout.systemMenu = window.value(QLatin1String("systemMenu")).toBool(true);
    layout.minBox = window.value(QLatin1String("minBox")).toBool();
    layout.maxBox = window.value(QLatin1String("maxBox")).toBool();
    layout.titleBar = window.value(QLatin1String("titleBar")).toBool(true);
    layout.thinBorder = window.value(QLatin1String("thinBorder")).toBool();
    layout.icon = window.value(QLatin1String("icon")).toString();
    layout.help = window.value(QLatin1String("help")).toString();
    layout.statusBar = window.value(QLatin1String("statusBar")).toBool();

    // The set holds each control number seen so far, so a parent must come earlier in the array
    // than its children: control 7 with parent 5, listed before group 5, throws. Separators put 0
    // into the set but skip the duplicate check, since their number is 0.
    QSet<int> numbers;
    for (const QJsonValue& value : root.value(QLatin1String("controls")).toArray()) {
        ControlLayout control = controlOf(value.toObject(), origin);
        if (control.number != 0 && numbers.contains(control.number))
            fail(origin, QStringLiteral("control number %1 appears twice").arg(control.number));
        if (control.parent != 0 && !numbers.contains(control.parent))
            fail(origin, QStringLiteral("control %1 names parent %2, which is not declared before it")
                             .arg(control.number).arg(control.parent));
        numbers.insert(control.number);
        layout.controls.push_back(std::move(control));
    }
    return layout;
}

// Procedure "Main" gives ":/layouts/Main.json". A resource that cannot be opened throws. A layout
// without its own "procedure" takes the name it was loaded under.
WindowLayout loadLayout(const QString& procedure) {
    const QString path = QStringLiteral(":/layouts/%1.json").arg(procedure);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path, QStringLiteral("cannot be read"));
    WindowLayout layout = parseLayout(file.readAll(), path);
    if (layout.procedure.isEmpty()) layout.procedure = procedure;
    return layout;
}

}  // namespace kv::window
