#include "platform/report/paint_page.h"

#include "platform/report/device_scale.h"
#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <algorithm>
#include <deque>

namespace kv::report {
namespace {

// Lines and boxes are drawn in the thinnest width that still shows on paper.
constexpr double kLineWidthMm = 0.2;

// The narrowest a text is condensed to, as a share of its width, before it
// is drawn smaller; and how much smaller, at most and by steps, in points.
constexpr double kLegibleSqueeze = 0.5;
constexpr double kMostSmallerPoints = 2;
constexpr double kSmallerStepPoints = 0.5;

// A face as the painter draws it on one device, with the metrics it is
// measured by there: the width that decides whether a text fits is the
// width the device will draw.
struct DeviceFace {
    ReportFont font;
    QFont face;
    QFontMetricsF metrics;
};

// The faces of one page's texts, made once each: a page draws many texts in
// few fonts.
class PageFaces {
public:
    explicit PageFaces(QPaintDevice& device) : device_(device) {}
    const DeviceFace& of(const ReportFont& font) {
        for (const DeviceFace& known : faces_)
            if (known.font == font) return known;
        QFont face = qFontOf(font);
        return faces_.emplace_back(DeviceFace{font, face, QFontMetricsF(face, &device_)});
    }

private:
    QPaintDevice& device_;  // not owned; the painter's
    std::deque<DeviceFace> faces_;  // none ever moves
};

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

// A text in its face, its baseline an ascent below its box's top, at the
// edge its alignment puts it (an indent in from that edge). A text wider
// than the room its box leaves it is condensed: the same face at the same
// size and baseline, narrowed by a horizontal scale just enough to fit, so
// that an official value never loses a letter and still starts, ends or
// centres where its alignment says. One that would be narrowed below half
// its width is drawn a little smaller first, still on its font's baseline.
void paintText(const TextItem& item, QPainter& painter, const DeviceScale& scale, PageFaces& faces) {
    const QString text = item.text();
    // Lengths from here on are in device pixels.
    const QRectF box = scale.rect(item.box());
    const double indent = item.align() == Align::Center ? 0 : scale.length(item.indent());
    const double room = box.width() - indent;
    const DeviceFace* face = &faces.of(item.font());
    const double baseline = box.top() + face->metrics.ascent();
    double natural = face->metrics.horizontalAdvance(text);
    if (room > 0 && natural * kLegibleSqueeze > room) {
        ReportFont smaller = item.font();
        smaller.size -= pointsSmaller(smaller, natural, room);
        face = &faces.of(smaller);
        natural = face->metrics.horizontalAdvance(text);
    }
    if (painter.font() != face->face) painter.setFont(face->face);
    // A box that leaves no room lies past the sheet's edge: nothing to fit.
    const double squeeze = natural > room && room > 0 ? room / natural : 1;
    const double width = natural * squeeze;
    double left = box.left() + indent;
    if (item.align() == Align::Right) left = box.right() - indent - width;
    if (item.align() == Align::Center) left = box.center().x() - width / 2;
    const QPointF origin(left, baseline);
    if (squeeze == 1) {
        painter.drawText(origin, text);
        return;
    }
    painter.save();
    painter.translate(origin);
    painter.scale(squeeze, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

}  // namespace

void paintPage(const Page& page, QPainter& painter) {
    const DeviceScale scale(*painter.device());
    PageFaces faces(*painter.device());
    painter.save();
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && !text->transparent())
            painter.fillRect(scale.rect(text->box()), Qt::white);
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

PageSource pageSourceOf(const ReportPages& pages) {
    return {int(pages.pages.size()), pages.sheet,
            [&pages](int page, QPainter& painter) { paintPage(pages.pages.at(std::size_t(page)), painter); }};
}

}  // namespace kv::report
