#include "platform/report/paint_page.h"

#include "platform/report/device_faces.h"
#include "platform/report/device_scale.h"
#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kv::report {
namespace {

// Lines and boxes are drawn in the thinnest width that still shows on paper.
constexpr double kLineWidthMm = 0.2;

// The narrowest a text is condensed to, as a share of its width, before it
// is drawn smaller; and how much smaller, at most and by steps, in points.
constexpr double kLegibleSqueeze = 0.5;
constexpr double kMostSmallerPoints = 2;
constexpr double kSmallerStepPoints = 0.5;

// The faces of one page's texts on the painter's device, found once for
// each style: a page draws many texts in few styles.
class PageFaces {
public:
    explicit PageFaces(const QPaintDevice& device) : device_(device) {}
    const DeviceFace& of(const TextStyle& style) {
        for (const auto& [known, face] : faces_)
            if (known == &style) return *face;
        return *faces_.emplace_back(&style, &deviceFace(style.font, device_)).second;
    }
    const DeviceFace& of(const ReportFont& font) const { return deviceFace(font, device_); }

private:
    const QPaintDevice& device_;  // not owned; the painter's
    std::vector<std::pair<const TextStyle*, const DeviceFace*>> faces_;
};

// Where a text of natural width stands in its box, in the box's units: a
// text wider than the room the box leaves it is condensed, narrowed by a
// horizontal scale just enough to fit, so that an official value never
// loses a letter and still starts, ends or centres where its alignment
// says (an indent in from the edge it is aligned to).
struct TextSpan {
    double left = 0;
    double width = 0;
    double squeeze = 1;  // the horizontal scale
};

TextSpan spanIn(const QRectF& box, double indent, double room, Align align, double natural) {
    // A box that leaves no room lies past the sheet's edge: nothing to fit.
    const double squeeze = natural > room && room > 0 ? room / natural : 1;
    const double width = natural * squeeze;
    double left = box.left() + indent;
    if (align == Align::Right) left = box.right() - indent - width;
    if (align == Align::Center) left = box.center().x() - width / 2;
    return {left, width, squeeze};
}

// The points a text of natural width is drawn smaller than its font so that
// condensing it into room leaves it legible: the first step down that does,
// else the last, 2 points down (never below half the font's size). Faces are
// unhinted, so a text narrows in proportion to its size.
double pointsSmaller(const ReportFont& font, double natural, double room) {
    const double most = std::min(kMostSmallerPoints, font.size / 2);
    double smaller = 0;
    while (smaller + kSmallerStepPoints <= most && natural * (font.size - smaller) / font.size * kLegibleSqueeze > room)
        smaller += kSmallerStepPoints;
    return smaller;
}

// A text in its face, its baseline an ascent below its box's top, where
// spanIn puts it, as wide as the device draws it. One that would be
// narrowed below half its width is drawn a little smaller first, still on
// its font's baseline.
void paintText(const TextItem& item, QPainter& painter, const DeviceScale& scale, PageFaces& faces) {
    // Lengths from here on are in device pixels.
    const QRectF box = scale.rect(item.box());
    const double room = scale.length(item.room());
    const DeviceFace* face = &faces.of(*item.style);
    const double baseline = box.top() + face->ascent();
    double natural = face->width(item.stored);
    if (room > 0 && natural * kLegibleSqueeze > room) {
        ReportFont smaller = item.font();
        smaller.size -= pointsSmaller(smaller, natural, room);
        face = &faces.of(smaller);
        natural = face->width(item.stored);
    }
    if (painter.font() != face->face()) painter.setFont(face->face());
    const TextSpan span = spanIn(box, scale.length(item.indent()), room, item.align(), natural);
    const QPointF origin(span.left, baseline);
    const QString text = item.text();
    if (span.squeeze == 1) {
        painter.drawText(origin, text);
        return;
    }
    painter.save();
    painter.translate(origin);
    painter.scale(span.squeeze, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

const QColor kSketchedText(0xa0, 0xa0, 0xa0);

// A pixel rectangle from one corner to the other, at least a pixel each way.
QRect pixelsBetween(QPointF from, QPointF to) {
    const int left = int(std::lround(from.x())), top = int(std::lround(from.y()));
    return {left, top, std::max(1, int(std::lround(to.x())) - left), std::max(1, int(std::lround(to.y())) - top)};
}

}  // namespace

void paintPage(const Page& page, QPainter& painter) {
    const DeviceScale scale(*painter.device());
    PageFaces faces(*painter.device());
    painter.save();
    // All in one go: a page has a ground for nearly every text.
    std::vector<QRectF> grounds;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && !text->transparent())
            grounds.push_back(scale.rect(text->box()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRects(grounds.data(), int(grounds.size()));
    QPen pen(Qt::black);
    pen.setWidthF(scale.length(kLineWidthMm));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            paintText(*text, painter, scale, faces);
        else if (const auto* line = std::get_if<LineItem>(&item))
            painter.drawLine(scale.point(line->from), scale.point(line->to));
        else
            painter.drawRect(scale.rect(std::get<BoxItem>(item).rect));
    }
    painter.restore();
}

void sketchPage(const Page& page, QSizeF sheetMm, QPainter& painter, const QRect& sheet) {
    const double perMmX = sheet.width() / sheetMm.width(), perMmY = sheet.height() / sheetMm.height();
    const auto at = [&](QPointF mm) { return QPointF(sheet.left() + mm.x() * perMmX, sheet.top() + mm.y() * perMmY); };
    // The texts' measures as they are laid out.
    PageFaces faces(layoutDevice());
    const double layoutPerMm = layoutPixelsPerMm();
    // Each kind in one go: a page sketches many bars and rules, which
    // painted one by one cost more in the calls than in the pixels.
    std::vector<QRect> bars;
    std::vector<QLineF> lines;
    std::vector<QRectF> boxes;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            const DeviceFace& face = faces.of(*text->style);
            const double natural = face.width(text->stored) / layoutPerMm;
            const TextSpan span = spanIn(text->box(), text->indent(), text->room(), text->align(), natural);
            const double baseline = text->at.y() + face.ascent() / layoutPerMm;
            bars.push_back(pixelsBetween(at({span.left, baseline - face.xHeight() / layoutPerMm}),
                                         at({span.left + span.width, baseline})));
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            lines.emplace_back(at(line->from), at(line->to));
        } else {
            const QRectF& box = std::get<BoxItem>(item).rect;
            boxes.emplace_back(at(box.topLeft()), at(box.bottomRight()));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSketchedText);
    painter.drawRects(bars.data(), int(bars.size()));
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(lines.data(), int(lines.size()));
    painter.drawRects(boxes.data(), int(boxes.size()));
    painter.restore();
}

PageSource pageSourceOf(const ReportPages& pages) {
    return {int(pages.pages.size()), pages.sheet,
            [&pages](int page, QPainter& painter) { paintPage(pages.pages.at(std::size_t(page)), painter); },
            [&pages](int page, QPainter& painter, const QRect& sheet) {
                sketchPage(pages.pages.at(std::size_t(page)), pages.sheet, painter, sheet);
            }};
}

}  // namespace kv::report
