#include "platform/report/paint_page.h"

#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <deque>

namespace kv::report {
namespace {

constexpr double kMmPerInch = 25.4;
// Lines and boxes are drawn in the thinnest width that still shows on paper.
constexpr double kLineWidthMm = 0.2;

class DeviceScale {
public:
    explicit DeviceScale(const QPaintDevice& device)
        : x_(device.logicalDpiX() / kMmPerInch), y_(device.logicalDpiY() / kMmPerInch) {}
    QPointF point(const QPointF& mm) const { return {mm.x() * x_, mm.y() * y_}; }
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
    double length(double mm) const { return mm * x_; }

private:
    double x_, y_;  // pixels per millimetre
};

// The fonts of one page's texts and their metrics on the device, made once
// each: a page draws many texts in few fonts.
class DeviceFonts {
public:
    explicit DeviceFonts(QPaintDevice* device) : device_(device) {}
    struct Face {
        ReportFont font;
        QFont qfont;
        QFontMetricsF metrics;
    };
    const Face& of(const ReportFont& font) {
        for (const Face& face : faces_)
            if (face.font == font) return face;
        const QFont qfont = qFontOf(font);
        return faces_.emplace_back(Face{font, qfont, QFontMetricsF(qfont, device_)});
    }

private:
    QPaintDevice* device_;  // not owned
    std::deque<Face> faces_;
};

// A text in its face; cut at its clip rectangle only where it reaches past
// it, which keeps the clip paths out of a PDF where none is needed.
void paintText(const TextItem& item, QPainter& painter, const DeviceScale& scale, DeviceFonts& fonts) {
    const DeviceFonts::Face& face = fonts.of(item.font);
    const QRectF box = scale.rect(item.box);
    const double width = face.metrics.horizontalAdvance(item.text);
    const double indent = scale.length(item.indent);
    double x = box.left() + indent;
    if (item.align == Align::Right) x = box.right() - indent - width;
    if (item.align == Align::Center) x = box.center().x() - width / 2;
    const QRectF clip = scale.rect(item.clip);
    const QRectF drawn(x, box.top(), width, face.metrics.height());

    const bool cut = !clip.contains(drawn);
    if (cut) {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
    }
    if (painter.font() != face.qfont) painter.setFont(face.qfont);
    painter.drawText(QPointF(x, box.top() + face.metrics.ascent()), item.text);
    if (cut) painter.restore();
}

}  // namespace

void paintPage(const Page& page, QPainter& painter) {
    const DeviceScale scale(*painter.device());
    DeviceFonts fonts(painter.device());
    painter.save();
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && !text->transparent)
            painter.fillRect(scale.rect(text->box), Qt::white);
    QPen pen(Qt::black);
    pen.setWidthF(scale.length(kLineWidthMm));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            paintText(*text, painter, scale, fonts);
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
