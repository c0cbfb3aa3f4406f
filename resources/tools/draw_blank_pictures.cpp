// Draws the pale pictures of the certificate blank that the certificate
// editor lays under its entries, into the folder given on the command line:
//   Forma_1F.png    the front of the blank, with the counterfoil at its top
//   Forma_1_2F.png  the back of the blank
//   line_ggg.png    the decorative band along the top edge of both tabs
//   line_vvv.png    the same band along their left edge
// Not part of the build; to redraw the pictures, from the repository root:
//   g++ -std=c++20 -fPIC resources/tools/draw_blank_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_blank_pictures
//   QT_QPA_PLATFORM=offscreen /tmp/draw_blank_pictures resources/pictures
//
// The pictures hold no text: the editor prints the blank's lines of text over
// them itself. Every rule, box and frame is placed from the editor's window
// layout: positions in the tables below are the layout's dialog units, and each
// side maps them onto its picture the way the editor stretches the picture
// over its control. Pen widths are in picture pixels.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

namespace {

const QColor kPaper(0xFA, 0xF8, 0xEF);
const QColor kFibreDark(0xB8, 0xB0, 0x98, 40);
const QColor kFibreLight(0xFF, 0xFF, 0xFF, 110);
const QColor kCounterfoilTint(0xF1, 0xF5, 0xEA);
const QColor kPattern(0x9F, 0xC4, 0xB0, 22);
const QColor kRule(0x9D, 0xB5, 0xA8);
const QColor kFrame(0x86, 0xAE, 0x9A);
const QColor kCutLine(0x8F, 0xA3, 0xB4);
const QColor kCentury(0xDF, 0xE8, 0xE2);
const QColor kHeadBand(0xEC, 0xF2, 0xEC);
const QColor kStampPlace(0xA3, 0xAE, 0xCC);
const QColor kBandPaper(0xEE, 0xF5, 0xEF);
const QColor kBandGreen(0x8E, 0xC2, 0xA4, 150);
const QColor kBandBlue(0x8C, 0xB4, 0xD2, 150);
const QColor kBandEdge(0x86, 0xAE, 0x9A);

// What the blank prints where an entry is filled in.
enum class Fill {
    Line,  // a rule under the entry
    Day,   // a small box for the day of a date
    Year,  // a box for the year: the printed century, then the two digits
    Cell,  // a cell of the table of laboratory results
};

// One entry of the editor's layout: its control number, and its rectangle in
// dialog units.
struct Entry {
    int number;
    double x, y, w, h;
    Fill fill = Fill::Line;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

// A hint in small print under a line of the blank (its top left corner in
// dialog units); the line above it must clear it.
struct Hint {
    int number;
    double x, y;
};

// A line of the blank that no entry fills; x and width in dialog units, y the
// rule's height in dialog units.
struct BareRule {
    double x, y, w;
};

// The entries of each side that fill a line of the blank, in control order;
// the counter displays and the status list are the program's own and fill none.
constexpr std::array kFrontEntries{
    Entry{12, 68, 93, 204, 9},      // FRM:Z2
    Entry{13, 297, 326, 169, 9},    // FRM:F10
    Entry{24, 68, 107, 204, 9},     // FRM:Z3
    Entry{26, 68, 120, 204, 9},     // FRM:Z4
    Entry{28, 66, 341, 399, 9},     // FRM:F11
    Entry{29, 65, 356, 399, 9},     // FRM:F12
    Entry{31, 141, 385, 142, 9},    // FRM:F13
    Entry{34, 277, 400, 190, 9},    // FRM:F14
    Entry{37, 65, 414, 401, 9},     // FRM:F15
    Entry{42, 120, 473, 347, 9},    // FRM:F16
    Entry{50, 66, 517, 108, 9, Fill::Cell},   // FRM:F17
    Entry{51, 176, 517, 85, 9, Fill::Cell},   // FRM:F171
    Entry{52, 264, 517, 103, 9, Fill::Cell},  // FRM:F172
    Entry{53, 370, 517, 103, 9, Fill::Cell},  // FRM:F173
    Entry{54, 65, 531, 108, 9, Fill::Cell},   // FRM:F18
    Entry{55, 176, 531, 85, 9, Fill::Cell},   // FRM:F181
    Entry{56, 263, 531, 103, 9, Fill::Cell},  // FRM:F182
    Entry{57, 369, 531, 103, 9, Fill::Cell},  // FRM:F183
    Entry{58, 65, 545, 108, 9, Fill::Cell},   // FRM:F19
    Entry{59, 176, 545, 85, 9, Fill::Cell},   // FRM:F191
    Entry{60, 263, 545, 103, 9, Fill::Cell},  // FRM:F192
    Entry{61, 369, 545, 103, 9, Fill::Cell},  // FRM:F193
    Entry{62, 65, 559, 108, 9, Fill::Cell},   // FRM:F20
    Entry{63, 176, 559, 85, 9, Fill::Cell},   // FRM:F201
    Entry{64, 263, 559, 103, 9, Fill::Cell},  // FRM:F202
    Entry{65, 369, 559, 103, 9, Fill::Cell},  // FRM:F203
    Entry{66, 65, 574, 108, 9, Fill::Cell},   // FRM:F21
    Entry{67, 176, 574, 85, 9, Fill::Cell},   // FRM:F211
    Entry{68, 263, 574, 103, 9, Fill::Cell},  // FRM:F212
    Entry{69, 369, 574, 103, 9, Fill::Cell},  // FRM:F213
    Entry{70, 65, 589, 108, 9, Fill::Cell},   // FRM:F22
    Entry{71, 263, 589, 103, 9, Fill::Cell},  // FRM:F222
    Entry{72, 176, 589, 85, 9, Fill::Cell},   // FRM:F221
    Entry{73, 369, 589, 103, 9, Fill::Cell},  // FRM:F223
    Entry{74, 67, 282, 399, 9},     // FRM:F9
    Entry{78, 67, 268, 399, 9},     // FRM:F8
    Entry{80, 171, 253, 295, 9},    // FRM:F7
    Entry{83, 255, 224, 123, 9},    // FRM:F6
    Entry{87, 65, 224, 130, 9},     // FRM:F5
    Entry{88, 333, 209, 138, 9},    // FRM:F4
    Entry{91, 67, 195, 402, 9},     // FRM:F3
    Entry{92, 67, 180, 402, 9},     // FRM:F2
    Entry{94, 374, 151, 57, 9},     // FRM:MES
    Entry{95, 449, 151, 18, 9, Fill::Year},  // FRM:GOD
    Entry{96, 379, 165, 90, 9},     // FRM:F1
    Entry{99, 333, 151, 20, 9, Fill::Day},   // FRM:DAY
    Entry{103, 80, 155, 85, 10},    // FRM:NOMSV
    Entry{105, 180, 155, 55, 10},   // FRM:DATAVV
};

constexpr std::array kFrontHints{
    Hint{11, 117, 88},  Hint{23, 142, 101}, Hint{25, 119, 114}, Hint{35, 298, 408},
    Hint{44, 231, 481}, Hint{75, 107, 290}, Hint{79, 165, 276}, Hint{82, 215, 261},
    Hint{90, 332, 217}, Hint{93, 195, 188}, Hint{98, 397, 173},
};

// Header line 1, which the editor leaves to the issuing office's first line
// and shows no entry on: it runs with the lines below it, above its hint.
constexpr std::array kFrontBareRules{BareRule{68, 88, 204}};

constexpr std::array kBackEntries{
    Entry{112, 67, 72, 205, 9},    // FRM:F23
    Entry{113, 294, 72, 17, 9, Fill::Day},
    Entry{114, 333, 72, 83, 9},
    Entry{115, 444, 72, 15, 9, Fill::Year},
    Entry{116, 67, 88, 205, 9},    // FRM:F24
    Entry{117, 294, 88, 17, 9, Fill::Day},
    Entry{118, 333, 88, 83, 9},
    Entry{119, 444, 88, 15, 9, Fill::Year},
    Entry{120, 67, 105, 205, 9},   // FRM:F25
    Entry{121, 294, 105, 17, 9, Fill::Day},
    Entry{122, 333, 105, 83, 9},
    Entry{123, 444, 105, 15, 9, Fill::Year},
    Entry{124, 67, 121, 205, 9},   // FRM:F26
    Entry{125, 294, 122, 17, 9, Fill::Day},
    Entry{126, 333, 121, 83, 9},
    Entry{127, 444, 121, 15, 9, Fill::Year},
    Entry{128, 67, 137, 205, 9},   // FRM:F27
    Entry{129, 294, 137, 17, 9, Fill::Day},
    Entry{130, 333, 137, 83, 9},
    Entry{131, 444, 137, 15, 9, Fill::Year},
    Entry{132, 67, 153, 205, 9},   // FRM:F28
    Entry{133, 294, 154, 17, 9, Fill::Day},
    Entry{134, 333, 153, 83, 9},
    Entry{135, 444, 153, 15, 9, Fill::Year},
    Entry{137, 67, 187, 205, 9},   // FRM:F29
    Entry{138, 294, 187, 17, 9, Fill::Day},
    Entry{139, 333, 187, 83, 9},
    Entry{140, 444, 187, 15, 9, Fill::Year},
    Entry{141, 67, 203, 205, 9},   // FRM:F30
    Entry{142, 294, 203, 17, 9, Fill::Day},
    Entry{143, 333, 203, 83, 9},
    Entry{144, 444, 204, 15, 9, Fill::Year},
    Entry{145, 67, 219, 205, 9},   // FRM:F31
    Entry{146, 294, 217, 17, 9, Fill::Day},
    Entry{147, 333, 218, 83, 9},
    Entry{148, 444, 218, 15, 9, Fill::Year},
    Entry{153, 177, 258, 306, 9},  // FRM:F32
    Entry{156, 68, 274, 415, 9},   // FRM:F33
    Entry{157, 307, 303, 19, 9, Fill::Day},  // FRM:F35
    Entry{158, 313, 288, 170, 9},  // FRM:F34
    Entry{160, 337, 303, 83, 9},   // FRM:F351
    Entry{161, 429, 303, 32, 9},   // FRM:F352
    Entry{163, 87, 317, 398, 9},   // FRM:F36
    Entry{166, 116, 332, 369, 9},  // FRM:F37
    Entry{169, 69, 346, 415, 9},   // FRM:F38
    Entry{171, 129, 360, 356, 9},  // FRM:F39
    Entry{174, 69, 374, 415, 9},   // FRM:F40
    Entry{176, 68, 403, 415, 9},   // FRM:F41
    Entry{178, 68, 418, 415, 9},   // FRM:F42
    Entry{180, 68, 433, 415, 9},   // FRM:F43
    Entry{182, 68, 447, 415, 9},   // FRM:F44
    Entry{184, 68, 461, 415, 9},   // FRM:F45
    Entry{185, 68, 476, 415, 9},   // FRM:F46
    Entry{191, 72, 548, 165, 9},   // FRM:F47
    Entry{194, 298, 548, 165, 9},  // FRM:F49
    Entry{195, 72, 565, 165, 9},   // FRM:F48
    Entry{196, 298, 565, 165, 9},  // FRM:F50
};

constexpr std::array kBackHints{
    Hint{155, 263, 267}, Hint{164, 220, 325}, Hint{168, 162, 340}, Hint{170, 186, 354},
    Hint{173, 223, 368}, Hint{177, 131, 412}, Hint{179, 145, 426}, Hint{181, 221, 441},
    Hint{183, 157, 455}, Hint{192, 92, 557},  Hint{193, 318, 557}, Hint{197, 114, 575},
    Hint{198, 341, 575},
};

// How a side of the blank lies in the window and what is drawn on it; all
// lengths in dialog units unless a name says otherwise.
struct Side {
    const char* fileName;
    QSize pixels;
    QRectF image;          // the picture control's rectangle
    QRectF border;         // the outer border of the form
    double textLeft;       // where the printed lines of text begin
    double textRight;      // where the longest lines end
    std::span<const Entry> entries;
    std::span<const Hint> hints;
    std::span<const BareRule> bareRules;
    bool counterfoil;      // the front carries the counterfoil at its top
    bool stampPlace;       // the back marks the place for the issuer's stamp
    quint32 paperSeed;
};

// The border keeps clear of the bands along the top and left edges of the
// tabs, and runs between the two counter displays that each side shows in its
// right margin. The front's lowest row of results leaves the border little
// room above the picture's bottom edge.
const Side kFront{"Forma_1F.png",   QSize(596, 843), QRectF(9, 26, 513, 577),
                  QRectF(40, 44, 456, 558.3), 64, 471,
                  kFrontEntries, kFrontHints, kFrontBareRules, true, false, 1911};
const Side kBack{"Forma_1_2F.png", QSize(595, 843), QRectF(11, 24, 510, 579),
                 QRectF(44, 44, 450, 553), 67, 485,
                 kBackEntries, kBackHints, {}, false, true, 1912};

// The counterfoil is cut off along a line between its title (y 127, 18 pt)
// and the certificate's number (y 144).
constexpr double kCounterfoilCutY = 144.6;
// The column heads of the laboratory results stand at y 504, one line high.
constexpr double kLabTableTop = 502;
constexpr double kLabHeadsBottom = 514.6;
// The place for the issuer's stamp, between the two signature columns.
constexpr QPointF kStampCentre(267.5, 559);
constexpr double kStampRadius = 22;

// A line's rule comes this far under the top of the hint beneath it, so the
// hint's letters stay clear of it.
constexpr double kHintClearance = 0.2;
// An entry that starts or ends this close to the edge of the text block fills
// a line that the blank rules from edge to edge.
constexpr double kSnapToBlockLeft = 3;
constexpr double kSnapToBlockRight = 8;
// The boxes of a date's day and year stand this far clear of their entries;
// their foot is the entry's rule.
constexpr double kDateBoxMargin = 2;
// The printed century "20" stands in a box this wide before the year digits.
constexpr double kCenturyWidth = 14;

// Maps dialog units onto the picture's pixels, as the editor stretches the
// picture over its control.
class Mapping {
public:
    explicit Mapping(const Side& side)
        : origin_(side.image.topLeft()),
          scaleX_(side.pixels.width() / side.image.width()),
          scaleY_(side.pixels.height() / side.image.height()) {}

    double x(double du) const { return (du - origin_.x()) * scaleX_; }
    double y(double du) const { return (du - origin_.y()) * scaleY_; }
    QPointF point(QPointF du) const { return {x(du.x()), y(du.y())}; }
    QRectF rect(QRectF du) const { return {point(du.topLeft()), point(du.bottomRight())}; }
    // The centre of the pixel row or column that holds a position, so that a
    // one-pixel line stays sharp.
    double rowOf(double du) const { return std::floor(y(du)) + 0.5; }
    double columnOf(double du) const { return std::floor(x(du)) + 0.5; }
    // Dialog units to pixels for shapes that must look round in the window.
    QTransform transform() const {
        return QTransform::fromScale(scaleX_, scaleY_).translate(-origin_.x(), -origin_.y());
    }

private:
    QPointF origin_;  // dialog units
    double scaleX_;   // pixels per dialog unit
    double scaleY_;   // pixels per dialog unit
};

QPen thinPen(const QColor& colour, double widthPx = 1.0) {
    QPen pen(colour, widthPx);
    pen.setCapStyle(Qt::FlatCap);
    pen.setCosmetic(true);
    return pen;
}

void horizontalLine(QPainter& p, const Mapping& m, double x1, double x2, double y) {
    const double row = m.rowOf(y);
    p.drawLine(QPointF(m.x(x1), row), QPointF(m.x(x2), row));
}

void verticalLine(QPainter& p, const Mapping& m, double x, double y1, double y2) {
    const double column = m.columnOf(x);
    p.drawLine(QPointF(column, m.y(y1)), QPointF(column, m.y(y2)));
}

void boxOutline(QPainter& p, const Mapping& m, QRectF du) {
    horizontalLine(p, m, du.left(), du.right(), du.top());
    horizontalLine(p, m, du.left(), du.right(), du.bottom());
    verticalLine(p, m, du.left(), du.top(), du.bottom());
    verticalLine(p, m, du.right(), du.top(), du.bottom());
}

// Off-white paper with a few short pale fibres; a fixed seed keeps them in
// place each time the picture is redrawn.
void paintPaper(QImage& image, const QColor& colour, quint32 seed) {
    image.fill(colour);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator fibres(seed);
    const int count = image.width() * image.height() / 300;
    for (int i = 0; i < count; ++i) {
        const QPointF from(fibres.bounded(image.width()), fibres.bounded(image.height()));
        const double angle = fibres.bounded(2 * M_PI);
        const double length = 2 + fibres.bounded(4.0);
        p.setPen(QPen(i % 3 == 0 ? kFibreLight : kFibreDark, 0.8));
        p.drawLine(from, from + QPointF(length * qCos(angle), length * qSin(angle)));
    }
}

// The faint wavy net that official blanks print under their text.
void paintSecurityPattern(QPainter& p, QRectF areaPx) {
    p.save();
    p.setClipRect(areaPx);
    p.setPen(QPen(kPattern, 0.8));
    for (double base = areaPx.top() + 4; base < areaPx.bottom(); base += 7) {
        QPainterPath wave;
        wave.moveTo(areaPx.left(), base);
        for (double x = areaPx.left(); x <= areaPx.right(); x += 2)
            wave.lineTo(x, base + 3.0 * qSin(x / 11.0 + base / 23.0));
        p.drawPath(wave);
    }
    p.restore();
}

void paintBorder(QPainter& p, const Mapping& m, const Side& side) {
    p.setBrush(Qt::NoBrush);
    p.setPen(thinPen(kFrame, 2.0));
    p.drawRect(m.rect(side.border));
}

// The rule an entry is written on: under the entry, across its width, unless a
// hint starts higher; a line that the entry fills to the block's edge is ruled
// to that edge.
void paintEntryRule(QPainter& p, const Mapping& m, const Side& side, const Entry& e) {
    double y = e.bottom();
    for (const Hint& hint : side.hints) {
        const bool underEntry = hint.x >= e.x - 12 && hint.x < e.right() && hint.y > e.y &&
                                hint.y <= e.bottom() + 2;
        if (underEntry)
            y = std::min(y, hint.y + kHintClearance);
    }
    const double x1 = e.x - side.textLeft <= kSnapToBlockLeft ? side.textLeft : e.x;
    const double x2 = side.textRight - e.right() <= kSnapToBlockRight ? side.textRight : e.right();
    horizontalLine(p, m, x1, x2, y);
}

void paintDayBox(QPainter& p, const Mapping& m, const Entry& e) {
    boxOutline(p, m, QRectF(QPointF(e.x - kDateBoxMargin, e.y - kDateBoxMargin),
                            QPointF(e.right() + kDateBoxMargin, e.bottom())));
}

// "20__": the century stands printed in the first part of the box (a faint
// patch here, since the pictures carry no text), the year's digits go in the
// second.
void paintYearBox(QPainter& p, const Mapping& m, const Entry& e) {
    const QRectF century(QPointF(e.x - kDateBoxMargin - kCenturyWidth, e.y - kDateBoxMargin),
                         QPointF(e.x - kDateBoxMargin, e.bottom()));
    p.fillRect(m.rect(century.adjusted(0.8, 0.8, -0.8, 0)), kCentury);
    boxOutline(p, m, QRectF(century.topLeft(), QPointF(e.right() + kDateBoxMargin, e.bottom())));
    verticalLine(p, m, century.right(), century.top(), century.bottom());
}

// The table of laboratory results: a band of column heads, then one row per
// line of cells, each row ruled at the foot of its cells; the columns part
// half-way between the cells of neighbouring columns.
void paintLabTable(QPainter& p, const Mapping& m, std::span<const Entry> entries) {
    std::vector<double> columnLefts, columnRights, rowFoots;
    for (const Entry& e : entries) {
        if (e.fill != Fill::Cell)
            continue;
        // Neighbouring columns lie far apart; cells of one column differ by a
        // unit at most.
        const auto column = std::find_if(columnLefts.begin(), columnLefts.end(),
                                         [&](double left) { return std::abs(left - e.x) <= 2; });
        if (column == columnLefts.end()) {
            columnLefts.push_back(e.x);
            columnRights.push_back(e.right());
        } else {
            const auto c = column - columnLefts.begin();
            columnLefts[c] = std::min(columnLefts[c], e.x);
            columnRights[c] = std::max(columnRights[c], e.right());
        }
        if (std::find(rowFoots.begin(), rowFoots.end(), e.bottom()) == rowFoots.end())
            rowFoots.push_back(e.bottom());
    }
    if (rowFoots.empty())
        return;
    std::ranges::sort(columnLefts);
    std::ranges::sort(columnRights);
    std::ranges::sort(rowFoots);

    const double left = columnLefts.front() - 1.5;
    const double right = columnRights.back() + 1.5;
    const double foot = rowFoots.back();
    p.fillRect(m.rect(QRectF(QPointF(left, kLabTableTop), QPointF(right, kLabHeadsBottom))),
               kHeadBand);
    p.setPen(thinPen(kRule));
    boxOutline(p, m, QRectF(QPointF(left, kLabTableTop), QPointF(right, foot)));
    horizontalLine(p, m, left, right, kLabHeadsBottom);
    for (std::size_t r = 0; r + 1 < rowFoots.size(); ++r)
        horizontalLine(p, m, left, right, rowFoots[r]);
    for (std::size_t c = 0; c + 1 < columnLefts.size(); ++c)
        verticalLine(p, m, (columnRights[c] + columnLefts[c + 1]) / 2, kLabHeadsBottom, foot);
}

void paintFills(QPainter& p, const Mapping& m, const Side& side) {
    p.setPen(thinPen(kRule));
    for (const BareRule& rule : side.bareRules)
        horizontalLine(p, m, rule.x, rule.x + rule.w, rule.y);
    for (const Entry& e : side.entries) {
        switch (e.fill) {
        case Fill::Line:
            paintEntryRule(p, m, side, e);
            break;
        case Fill::Day:
            paintDayBox(p, m, e);
            break;
        case Fill::Year:
            paintYearBox(p, m, e);
            break;
        case Fill::Cell:
            break;
        }
    }
    paintLabTable(p, m, side.entries);
}

// A pair of scissors in outline, pointing along the cut line; centre and
// length in pixels.
void paintScissors(QPainter& p, QPointF centre, double length) {
    p.save();
    p.translate(centre);
    p.setPen(thinPen(kCutLine, 1.0));
    p.setBrush(Qt::NoBrush);
    const double ring = length * 0.16;
    p.drawEllipse(QPointF(-length * 0.36, -length * 0.2), ring, ring);
    p.drawEllipse(QPointF(-length * 0.36, length * 0.2), ring, ring);
    p.drawLine(QPointF(-length * 0.24, -length * 0.12), QPointF(length * 0.5, length * 0.1));
    p.drawLine(QPointF(-length * 0.24, length * 0.12), QPointF(length * 0.5, -length * 0.1));
    p.restore();
}

// The counterfoil: the top of the front, set apart by a faint tint and by the
// dashed line along which it is cut off the certificate.
void paintCounterfoil(QPainter& p, const Mapping& m, const Side& side, int widthPx) {
    const QRectF part = m.rect(QRectF(QPointF(side.border.left(), side.border.top()),
                                      QPointF(side.border.right(), kCounterfoilCutY)));
    p.fillRect(part.adjusted(3, 3, -3, 0), kCounterfoilTint);
    QPen dashes = thinPen(kCutLine, 1.0);
    dashes.setDashPattern({6, 4});
    p.setPen(dashes);
    const double row = m.rowOf(kCounterfoilCutY);
    p.drawLine(QPointF(m.x(side.border.left()) + 22, row), QPointF(widthPx, row));
    paintScissors(p, QPointF(m.x(side.border.left()) + 10, row), 16);
}

// The place for the issuer's stamp: a dashed ring, round in the window.
void paintStampPlace(QPainter& p, const Mapping& m) {
    p.save();
    p.setTransform(m.transform());
    QPen dashes = thinPen(kStampPlace, 1.0);
    dashes.setDashPattern({3, 3});
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kStampCentre, kStampRadius, kStampRadius);
    p.restore();
}

QImage drawSide(const Side& side) {
    const Mapping m(side);
    QImage image(side.pixels, QImage::Format_RGB32);
    paintPaper(image, kPaper, side.paperSeed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSecurityPattern(p, m.rect(side.border).adjusted(5, 5, -5, -5));
    if (side.counterfoil)
        paintCounterfoil(p, m, side, image.width());
    p.setRenderHint(QPainter::Antialiasing, false);
    paintFills(p, m, side);
    paintBorder(p, m, side);
    if (side.stampPlace) {
        p.setRenderHint(QPainter::Antialiasing);
        paintStampPlace(p, m);
    }
    return image;
}

// The decorative band: interlaced waves in pale green and blue between two
// edge lines, drawn lying along its length; sizes in pixels. The editor
// squeezes the band across its length, so the waves are broad and few.
QImage drawBand(int length, int thickness) {
    QImage band(length, thickness, QImage::Format_RGB32);
    paintPaper(band, kBandPaper, 1913);
    QPainter p(&band);
    p.setRenderHint(QPainter::Antialiasing);
    const double middle = thickness / 2.0;
    const double amplitude = thickness * 0.34;
    for (int strand = 0; strand < 6; ++strand) {
        p.setPen(QPen(strand % 2 == 0 ? kBandGreen : kBandBlue, 2.2));
        const double phase = strand * M_PI / 3;
        QPainterPath wave;
        for (int x = 0; x <= length; x += 2) {
            const double y = middle + amplitude * qSin(x / 16.0 + phase) *
                                          (0.75 + 0.25 * qCos(x / 53.0 + phase / 2));
            if (x == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.drawPath(wave);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kBandEdge, 3));
    p.drawLine(0, 2, length, 2);
    p.drawLine(0, thickness - 3, length, thickness - 3);
    return band;
}

bool save(const QImage& image, const QString& folder, const char* name) {
    const QString path = folder + u'/' + QString::fromLatin1(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder of pictures>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QImage horizontal = drawBand(815, 51);
    const QImage vertical = drawBand(1078, 51).transformed(QTransform().rotate(90));
    const bool saved = save(drawSide(kFront), folder, kFront.fileName) &&
                       save(drawSide(kBack), folder, kBack.fileName) &&
                       save(horizontal, folder, "line_ggg.png") &&
                       save(vertical, folder, "line_vvv.png");
    return saved ? 0 : 1;
}
