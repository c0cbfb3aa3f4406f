#include "platform/report/paint_page.h"

#include "platform/report/report_fonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>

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

void paintText(const TextItem& item, QPainter& painter, const DeviceScale& scale) {
    const QFont font = qFontOf(item.font);
    const QFontMetricsF metrics(font, painter.device());
    const QRectF box = scale.rect(item.box);
    const double width = metrics.horizontalAdvance(item.text);
    const double indent = scale.length(item.indent);
    double x = box.left() + indent;
    if (item.align == Align::Right) x = box.right() - indent - width;
    if (item.align == Align::Center) x = box.center().x() - width / 2;

    painter.save();
    if (!item.transparent) painter.fillRect(box, Qt::white);
    painter.setClipRect(scale.rect(item.clip), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, box.top() + metrics.ascent()), item.text);
    painter.restore();
}

}  // namespace

void paintPage(const Page& page, QPainter& painter) {
    const DeviceScale scale(*painter.device());
    QPen pen(Qt::black);
    pen.setWidthF(scale.length(kLineWidthMm));
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            paintText(*text, painter, scale);
            continue;
        }
        painter.save();
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (const auto* line = std::get_if<LineItem>(&item))
            painter.drawLine(scale.point(line->from), scale.point(line->to));
        else
            painter.drawRect(scale.rect(std::get<BoxItem>(item).rect));
        painter.restore();
    }
}

}  // namespace kv::report
