// Draws the pale pictures of the certificate blank that the certificate
// editor lays under its entries, into the folder given on the command line:
//   Forma_1F.png    the front of the blank, with the counterfoil at its top
//   Forma_1_2F.png  the back of the blank
//   line_ggg.png    the decorative band along the top edge of both tabs
//   line_vvv.png    the same band along their left edge
// Built on request only; to redraw the pictures, from the repository root:
//   cmake --build build --target redraw_blank_pictures
//
// The pictures hold no text: the editor prints the blank's lines of text over
// them itself. Every rule, box and frame is placed from the editor's window
// layout, read from the layout file named on the command line, so that the
// blank follows a control moved there. Positions are the layout's dialog
// units, and each side maps them onto its picture the way the editor
// stretches the picture over its control. Pen widths are in picture pixels.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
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

// One entry of the editor's layout that fills a line of the blank: its
// control number, and its rectangle in dialog units.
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

// How a side of the blank is drawn, beyond what its controls say; all lengths
// in dialog units unless a name says otherwise.
struct SideDesign {
    const char* fileName;  // also the picture control's text in the layout
    QSize pixels;
    QRectF border;         // the outer border of the form
    double textLeft;       // where the printed lines of text begin
    double textRight;      // where the longest lines end
    bool counterfoil;      // the front carries the counterfoil at its top
    bool stampPlace;       // the back marks the place for the issuer's stamp
    quint32 paperSeed;
};

// The border keeps clear of the bands along the top and left edges of the
// tabs, and runs between the two counter displays that each side shows in its
// right margin. The front's lowest row of results leaves the border little
// room above the picture's bottom edge.
const SideDesign kFront{"Forma_1F.png", QSize(596, 843), QRectF(40, 44, 456, 558.3), 64, 471, true, false, 1911};
const SideDesign kBack{"Forma_1_2F.png", QSize(595, 843), QRectF(44, 44, 450, 553), 67, 485, false, true, 1912};

// A side of the blank as its tab of the layout places it.
struct Side {
    SideDesign design;
    QRectF image;  // the picture control's rectangle
    // The entries that fill a line of the blank, in control order: those
    // bound to the certificate's fields (the counter displays are the
    // program's own and fill none).
    std::vector<Entry> entries;
    std::vector<Hint> hints;
    std::vector<BareRule> bareRules;
    // The top of the laboratory results' column heads, if the side has them.
    std::optional<double> labHeadsTop;
};

// The counterfoil is cut off along a line between its title (y 127, 18 pt)
// and the certificate's number (y 144).
constexpr double kCounterfoilCutY = 144.6;
// The table of laboratory results starts a little above its column heads,
// which stand one line high.
constexpr double kLabTableAboveHeads = 2;
constexpr double kLabHeadsHeight = 12.6;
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

// What a side needs of one control of the layout.
struct Control {
    int number = 0;
    int parent = 0;
    QString kind, use, picture, text;
    QRectF at;  // dialog units; only the corner for a control that takes its own size
    double fontSize = 0;
    bool italic = false;
};

std::optional<std::vector<Control>> readControls(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        std::fprintf(stderr, "%s is no window layout: %s\n", qPrintable(path), qPrintable(error.errorString()));
        return std::nullopt;
    }
    std::vector<Control> controls;
    for (const QJsonValue& value : document.object().value(u"controls").toArray()) {
        const QJsonObject object = value.toObject();
        const QJsonArray at = object.value(u"at").toArray();
        const QJsonObject font = object.value(u"font").toObject();
        controls.push_back({object.value(u"number").toInt(), object.value(u"parent").toInt(),
                            object.value(u"kind").toString(), object.value(u"use").toString(),
                            object.value(u"picture").toString(), object.value(u"text").toString(),
                            QRectF(at.at(0).toDouble(), at.at(1).toDouble(), at.at(2).toDouble(), at.at(3).toDouble()),
                            font.value(u"size").toDouble(), font.value(u"italic").toBool()});
    }
    return controls;
}

// The hints are the blank's small print.
constexpr double kHintFontSize = 7;

// A day or a year: a number of two digits.
bool isTwoDigitNumber(const Control& c) { return c.picture.startsWith(u"P##P"); }

// Whether a hint stands along an entry's line (a hint may start a little
// before its entry).
bool alongEntry(const Hint& hint, const Entry& e) { return hint.x >= e.x - 12 && hint.x < e.right(); }

// Whether a hint stands just under an entry, so that the entry's rule must
// clear it.
bool hintUnder(const Hint& hint, const Entry& e) {
    return alongEntry(hint, e) && hint.y > e.y && hint.y <= e.bottom() + 2;
}

// A two-digit number fills a date's box for the day; when another stands
// before it on its line, the date's day, it fills the box for the year.
Fill dateBox(const Entry& e, const std::vector<Entry>& twoDigitEntries) {
    for (const Entry& other : twoDigitEntries)
        if (std::abs(other.y - e.y) <= 2 && other.x < e.x)
            return Fill::Year;
    return Fill::Day;
}

// The side of the blank whose picture control shows design.fileName, with
// every entry and hint on that picture's tab.
std::optional<Side> readSide(const std::vector<Control>& controls, const SideDesign& design) {
    const auto picture = std::ranges::find_if(controls, [&](const Control& c) {
        return c.kind == u"image" && c.text == QLatin1String(design.fileName);
    });
    if (picture == controls.end()) {
        std::fprintf(stderr, "the layout has no picture %s\n", design.fileName);
        return std::nullopt;
    }
    Side side{design, picture->at, {}, {}, {}, std::nullopt};
    std::vector<Entry> twoDigitEntries;
    for (const Control& c : controls) {
        if (c.parent != picture->parent)
            continue;
        if (c.kind == u"entry" && c.use.startsWith(u"FRM:")) {
            side.entries.push_back({c.number, c.at.x(), c.at.y(), c.at.width(), c.at.height()});
            if (isTwoDigitNumber(c))
                twoDigitEntries.push_back(side.entries.back());
        } else if (c.kind == u"string" && c.fontSize == kHintFontSize) {
            side.hints.push_back({c.number, c.at.x(), c.at.y()});
        } else if (c.kind == u"string" && c.italic) {
            side.labHeadsTop = std::min(side.labHeadsTop.value_or(c.at.y()), c.at.y());
        }
    }
    for (Entry& e : side.entries) {
        if (std::ranges::find(twoDigitEntries, e.number, &Entry::number) != twoDigitEntries.end())
            e.fill = dateBox(e, twoDigitEntries);
        else if (side.labHeadsTop && e.y > *side.labHeadsTop)
            e.fill = Fill::Cell;
    }
    // A hint under no entry marks a line that the blank rules with no entry
    // on it (the header line that the editor leaves to the issuing office's
    // first line): ruled at the hint's top, as wide as the entry below.
    for (const Hint& hint : side.hints) {
        if (std::ranges::any_of(side.entries, [&](const Entry& e) { return hintUnder(hint, e); }))
            continue;
        const Entry* below = nullptr;
        for (const Entry& e : side.entries)
            if (e.y > hint.y && alongEntry(hint, e) && (!below || e.y < below->y))
                below = &e;
        if (below)
            side.bareRules.push_back({below->x, hint.y, below->w});
    }
    return side;
}

// Maps dialog units onto the picture's pixels, as the editor stretches the
// picture over its control.
class Mapping {
public:
    explicit Mapping(const Side& side)
        : origin_(side.image.topLeft()),
          scaleX_(side.design.pixels.width() / side.image.width()),
          scaleY_(side.design.pixels.height() / side.image.height()) {}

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
    p.drawRect(m.rect(side.design.border));
}

// The rule an entry is written on: under the entry, across its width, unless a
// hint starts higher; a line that the entry fills to the block's edge is ruled
// to that edge.
void paintEntryRule(QPainter& p, const Mapping& m, const Side& side, const Entry& e) {
    double y = e.bottom();
    for (const Hint& hint : side.hints) {
        if (hintUnder(hint, e))
            y = std::min(y, hint.y + kHintClearance);
    }
    const double x1 = e.x - side.design.textLeft <= kSnapToBlockLeft ? side.design.textLeft : e.x;
    const double x2 = side.design.textRight - e.right() <= kSnapToBlockRight ? side.design.textRight : e.right();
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
void paintLabTable(QPainter& p, const Mapping& m, const Side& side) {
    std::vector<double> columnLefts, columnRights, rowFoots;
    for (const Entry& e : side.entries) {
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
    if (rowFoots.empty() || !side.labHeadsTop)
        return;
    std::ranges::sort(columnLefts);
    std::ranges::sort(columnRights);
    std::ranges::sort(rowFoots);

    const double left = columnLefts.front() - 1.5;
    const double right = columnRights.back() + 1.5;
    const double foot = rowFoots.back();
    const double top = *side.labHeadsTop - kLabTableAboveHeads;
    const double headsBottom = top + kLabHeadsHeight;
    p.fillRect(m.rect(QRectF(QPointF(left, top), QPointF(right, headsBottom))),
               kHeadBand);
    p.setPen(thinPen(kRule));
    boxOutline(p, m, QRectF(QPointF(left, top), QPointF(right, foot)));
    horizontalLine(p, m, left, right, headsBottom);
    for (std::size_t r = 0; r + 1 < rowFoots.size(); ++r)
        horizontalLine(p, m, left, right, rowFoots[r]);
    for (std::size_t c = 0; c + 1 < columnLefts.size(); ++c)
        verticalLine(p, m, (columnRights[c] + columnLefts[c + 1]) / 2, headsBottom, foot);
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
    paintLabTable(p, m, side);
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
    const QRectF part = m.rect(QRectF(QPointF(side.design.border.left(), side.design.border.top()),
                                      QPointF(side.design.border.right(), kCounterfoilCutY)));
    p.fillRect(part.adjusted(3, 3, -3, 0), kCounterfoilTint);
    QPen dashes = thinPen(kCutLine, 1.0);
    dashes.setDashPattern({6, 4});
    p.setPen(dashes);
    const double row = m.rowOf(kCounterfoilCutY);
    p.drawLine(QPointF(m.x(side.design.border.left()) + 22, row), QPointF(widthPx, row));
    paintScissors(p, QPointF(m.x(side.design.border.left()) + 10, row), 16);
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
    QImage image(side.design.pixels, QImage::Format_RGB32);
    paintPaper(image, kPaper, side.design.paperSeed);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSecurityPattern(p, m.rect(side.design.border).adjusted(5, 5, -5, -5));
    if (side.design.counterfoil)
        paintCounterfoil(p, m, side, image.width());
    p.setRenderHint(QPainter::Antialiasing, false);
    paintFills(p, m, side);
    paintBorder(p, m, side);
    if (side.design.stampPlace) {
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <UpdateForma_1.json> <folder of pictures>\n", argv[0]);
        return 2;
    }
    const std::optional<std::vector<Control>> controls = readControls(QString::fromLocal8Bit(argv[1]));
    if (!controls)
        return 1;
    const std::optional<Side> front = readSide(*controls, kFront);
    const std::optional<Side> back = readSide(*controls, kBack);
    if (!front || !back)
        return 1;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QImage horizontal = drawBand(815, 51);
    const QImage vertical = drawBand(1078, 51).transformed(QTransform().rotate(90));
    const bool saved = save(drawSide(*front), folder, kFront.fileName) &&
                       save(drawSide(*back), folder, kBack.fileName) &&
                       save(horizontal, folder, "line_ggg.png") &&
                       save(vertical, folder, "line_vvv.png");
    return saved ? 0 : 1;
}
