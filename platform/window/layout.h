#pragma once
// A window's layout as its JSON resource declares it: the window and its
// controls in control order. Positions and sizes are in dialog units;
// colours are 00BBGGRR numbers. One resource per procedure,
// ":/layouts/<procedure>.json".
#include "platform/window/properties.h"

#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv::window {

struct FontSpec {
    QString name;       // as the layout names it ("Arial CYR"); empty = inherited
    int pointSize = 0;  // 0 = inherited
    int style = 0;      // PROP_FontStyle: weight plus FONT_ bits; 0 = inherited
    int charset = 0;    // 204 = Cyrillic; informational, Qt fonts are Unicode
};

enum class Alignment { Default, Left, Right, Center, Decimal };

// A standard action performed by the framework instead of the program.
enum class StandardAction { None, Close, Help, PrintSetup, Cut, Copy, Paste };

// A rectangle in dialog units; an absent width or height means "the size the
// content needs".
struct DialogRect {
    int x = 0, y = 0;
    std::optional<int> width, height;
};

struct ControlLayout {
    int number = 0;          // the control's number; 0 for a menu separator
    QString label;           // "?FRM:NOMSV"
    ControlType type = TYPE_String;
    int parent = 0;          // the sheet, tab, group, menu or toolbar it belongs to; 0 = the window
    std::optional<DialogRect> at;  // none: tabs, menus and items, which have no place of their own
    QString text;
    QString use;             // the variable's name, bound when the window is loaded
    QString picture;         // "s37", "n_9b", "d6.b", ...
    bool required = false, readOnly = false, immediate = false, skip = false;
    bool isDefault = false, transparent = false, hidden = false, disabled = false;
    Alignment alignment = Alignment::Default;
    FontSpec font;
    std::int32_t color = COLOR_NONE;       // text colour
    std::int32_t background = COLOR_NONE;  // fill colour
    QString tip;
    QString icon;            // ":/icons/<icon>.svg"
    QString help;            // help keyword
    QString from;            // drop-down choices, '|' between them
    int drop = 0;            // rows a drop-down shows
    QString message;         // status-bar message of a menu item
    StandardAction action = StandardAction::None;
    QJsonObject extra;       // the control's whole declaration, for kinds that read more
};

enum class WindowKind { Window, MdiChild, Frame };

struct WindowLayout {
    QString procedure;
    QString caption;
    std::optional<int> x, y;        // dialog units; none = centred
    int width = 0, height = 0;      // dialog units
    FontSpec font;
    std::int32_t background = COLOR_NONE;
    WindowKind kind = WindowKind::Window;
    bool resizable = false, systemMenu = true, minBox = false, maxBox = false;
    bool titleBar = true, thinBorder = false;
    QString icon;
    QString help;
    bool statusBar = false;
    std::vector<ControlLayout> controls;

    const ControlLayout* control(int number) const;
};

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A colour as the layouts write it: a number, or hexadecimal 00BBGGRR with
// a trailing 'h' ("0BBFAFDh"), as colours are usually noted; COLOR_NONE when
// absent or null. Throws LayoutError naming origin for anything else.
std::int32_t parseColor(const QJsonValue& value, const QString& origin);

// Reads a layout; throws LayoutError naming what is wrong.
WindowLayout parseLayout(const QByteArray& json, const QString& origin);
// Loads ":/layouts/<procedure>.json"; throws LayoutError when it is missing or wrong.
WindowLayout loadLayout(const QString& procedure);

}  // namespace kv::window
