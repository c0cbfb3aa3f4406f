#include "platform/report/paint_page.h"

#include "platform/report/report_fonts.h"

#include <QPaintDevice>
#include <QPen>
#include <utility>
#include <vector>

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

// The faces of one page's texts, made once each: a page draws many texts in
// few fonts.
class PageFaces {
public:
    const QFont& of(const ReportFont& font) {
        for (const auto& [known, face] : faces_)
            if (known == font) return face;
        return faces_.emplace_back(font, qFontOf(font)).second;
    }

private:
    std::vector<std::pair<ReportFont, QFont>> faces_;
};

// A text in its face, its baseline an ascent below its box's top. Qt lays
// the text out once, both to align it and to draw it, and cuts it at the
// edges of its clip rectangle only where it reaches past them, which keeps
// clip paths out of a PDF where none is needed.
void paintText(const TextItem& item, QPainter& painter, const DeviceScale& scale, PageFaces& faces) {
    const QRectF box = scale.rect(item.box);
    const QRectF clip = scale.rect(item.clip);
    const double indent = scale.length(item.indent);
    // Aligned within the box, cut at the clip's edges: the clip is the box
    // made a line high, within the sheet.
    QRectF area(box.left(), clip.top(), box.width(), clip.height());
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    switch (item.align) {
    case Align::Left:
        area.setLeft(area.left() + indent);
        flags |= Qt::AlignLeft;
        break;
    case Align::Right:
        area.setRight(area.right() - indent);
        flags |= Qt::AlignRight;
        break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    }
    const QFont& face = faces.of(item.font);
    if (painter.font() != face) painter.setFont(face);
    // A box reaching past the sheet's edge is cut at the edge as well.
    const bool pastTheSheet = clip.left() > box.left() || clip.right() < box.right();
    if (pastTheSheet) {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
    }
    painter.drawText(area, flags, item.text);
    if (pastTheSheet) painter.restore();
}

}  // namespace

void paintPage(const Page& page, QPainter& painter) {
    const DeviceScale scale(*painter.device());
    PageFaces faces;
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
