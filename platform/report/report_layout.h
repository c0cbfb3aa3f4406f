#pragma once
// A printout's report as its layout resource declares it, in millimetres.
// The resource ":/layouts/<procedure>.json" may hold a window layout (read
// by window::loadLayout, in dialog units) and, under the top-level key
// "report", the report:
//
//   "report": {
//     "title": "anim Report",            the print job's document name;
//                                        the procedure's name when absent
//     "sheet": [210, 297],               width, height; A4 portrait when absent
//     "bottom": 290,                     the lowest line of the sheet that
//                                        anything is placed on, above the
//                                        strip printers cannot print; the
//                                        sheet's edge when absent
//     "right": 200,                      the rightmost line a text of default
//                                        size reaches, clear of the strip at
//                                        the sheet's right edge that printers
//                                        cannot print; the sheet's edge when
//                                        absent
//     "area": [x, y, width, height],     where detail bands and footers flow
//     "font": {"name": "Arial CYR", "size": 9, "weight": 400, "italic": false},
//     "bands": [ band, ... ]
//   }
//
// A band is one of
//   {"kind": "header", "number": 1, "label": "?HEADER", "at": [x, y, w, h],
//    "font": {...}, "controls": [...]}
//       printed at its own place on the sheet at the top of every page;
//   {"kind": "detail", "number": 18, "at": [x, y, w or null, h], ...}
//       printed once per record where the report stands in its area, its
//       x and y taken from there; a null width is the area's;
//   {"kind": "break", "use": "ANI:NFORM", "label": "?BREAK1", "bands": [...]}
//       a break group on a variable: its bands are the detail bands (or one
//       nested break group) and at most one {"kind": "footer", ...}, printed
//       when the variable's value changes and when the report ends.
// At most one header; detail bands stand either at the top level or in the
// innermost break group.
//
// A control, its position relative to its band:
//   {"number": 3, "label": "?FRM:Z1", "kind": "text", "at": [x, y, w, h],
//    "use": "FRM:Z1" or "text": "constant", "picture": "s37",
//    "align": "left" | "right" | "center", "indent": 1,
//    "transparent": true, "font": {...}}
//   {"kind": "count", ...}   the number of detail bands printed so far in
//                            the report, never reset, shown by its picture
//                            in full however many places the picture has
//   {"kind": "line", "at": [x, y, w, h]}   from (x, y) to (x + w, y + h)
//   {"kind": "box", "at": [x, y, w, h]}
// A text or count without width and height ("at": [x, y]) takes the size
// its text needs in its font, one line high, but no more than its room: up
// to the layout's right line and, for a variable's or a count's, to a
// millimetre before the next control of its band to its right whose height
// overlaps its line; the width of a number or date picture is that of all
// its places. A text or count lies across the sheet: a box the layout sizes
// ends at the sheet's right edge at the latest, one of default size starts
// before the right line. A text wider than its box prints condensed to fit
// it, never cut (one that would be narrowed below half its width prints up
// to 2 points smaller first, on the same baseline).
// indent is the distance in millimetres from the edge the text is aligned
// to, within the width. A control's font takes what it leaves out from its
// band's, the band's from the report's. A text control
// that is not transparent has a white ground, laid under everything else
// on its page.
//
// Use variables are bound by their order in the document: the first "use"
// (of a control or a break group) takes the first variable, and so on.
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv::report {

// A mistake in a layout, a binding or a filter: the text names the layout
// or filter and the control.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReportFont {
    QString name;        // as the layout names it ("Times New Roman CYR")
    double size = 0;     // points
    int weight = 400;    // 100..900; 700 is bold
    bool italic = false;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class Align { Left, Right, Center };
enum class ControlKind { Text, Count, Line, Box };

// A rectangle in millimetres; no width or height means the size the
// content needs.
struct MmRect {
    double x = 0, y = 0;
    std::optional<double> width, height;
};

struct ReportControl {
    int number = 0;  // 0 where the layout gives none
    QString label;
    ControlKind kind = ControlKind::Text;
    MmRect at;         // relative to the band
    QString use;       // the variable's name; empty for a constant
    int slot = -1;     // its place in the binding order; -1 for a constant
    QString text;      // a constant's text
    QString picture;   // as written; empty for a constant
    Align align = Align::Left;
    double indent = 0;  // millimetres in from the aligned edge
    bool transparent = false;
    ReportFont font;    // with what it inherits filled in
};

enum class BandKind { Header, Detail, Footer };

struct ReportBand {
    BandKind kind = BandKind::Detail;
    int number = 0;
    QString label;
    double x = 0, y = 0;  // the header: on the sheet; others: from where the report stands
    std::optional<double> width;
    double height = 0;
    std::vector<ReportControl> controls;
};

struct BreakGroup {
    QString use;  // the break variable's name
    int slot = -1;  // its place in the binding order
    QString label;
    std::optional<ReportBand> footer;
};

// A use variable the layout binds: its name and where it is used.
struct UseSlot {
    QString name;
    QString where;  // "control 7 (?FRM:DAY)", "break group ?BREAK1"
};

struct ReportLayout {
    QString origin;  // the resource it came from, for messages
    QString title;
    double sheetWidth = 210, sheetHeight = 297;
    std::optional<double> bottom;  // the usable bottom as the layout gives it
    std::optional<double> right;   // the usable right line as the layout gives it
    double areaX = 0, areaY = 0, areaWidth = 210, areaHeight = 297;
    std::optional<ReportBand> header;
    std::vector<BreakGroup> groups;  // outermost first; the details lie in the last
    std::vector<ReportBand> details;
    std::vector<UseSlot> uses;       // in binding order

    const ReportBand* detail(int number) const;
    // Where a band's left edge stands on the sheet: the page header's at its
    // own x, every other band's from the report area's.
    double sheetLeft(const ReportBand& band) const;
    // The lowest line anything is placed on: the layout's bottom, but never
    // below the sheet's edge.
    double usableBottom() const;
    // The rightmost line a text of default size reaches: the layout's right
    // line, but never past the sheet's edge.
    double usableRight() const;
    // Where the report area ends on the sheet: its bottom, but never below
    // the usable bottom.
    double areaBottom() const;
};

// Reads the "report" object of a layout resource; origin names the resource
// in messages and procedure gives the title when the layout has none.
// Throws ReportError naming what is wrong.
ReportLayout parseReportLayout(const QByteArray& json, const QString& origin, const QString& procedure);
// Loads ":/layouts/<procedure>.json".
ReportLayout loadReportLayout(const QString& procedure);

}  // namespace kv::report
