/*
 * Builds the report view's test pages. textsOfPage gives each page's three labels with their
 * millimetre boxes. testPages wraps a page count in a PageSource with two callbacks: its painter
 * draws the frame and the texts through a DeviceScale, and its sketcher draws the frame and one
 * grey bar per text inside a given sheet rectangle. Both callbacks first note the page and the
 * painter device's size in the optional log.
 */
#include "tests/report_view/test_pages.h"

#include "platform/report/device_scale.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace kv::test {

std::vector<PlacedText> textsOfPage(int page) {
    // page counts from zero and the labels from one, so page 0 gives "Page1Left", "Page1Right" and
    // "Page1Low".
    const QString n = QString::number(page + 1);
    return {
        {QStringLiteral("Page%1Left").arg(n), QRectF(20, 30, 80, 8), false},
        {QStringLiteral("Page%1Right").arg(n), QRectF(110, 150, 80, 8), true},
        {QStringLiteral("Page%1Low").arg(n), QRectF(30, 270, 80, 8), false},
    };
}

namespace {

void note(PaintLog* log, int page, const QPainter& painter) {
    if (!log) return;
    log->painted.push_back(page);
    log->windows.push_back({painter.device()->width(), painter.device()->height()});
}

}  // namespace

report::PageSource testPages(int pageCount, PaintLog* log) {
    report::PageSource source;
    source.pageCount = pageCount;
    // log is captured as a pointer, so the PaintLog must outlive every call of this callback.
    source.paintPage = [log](int page, QPainter& painter) {
        note(log, page, painter);
        const report::DeviceScale scale(*painter.device());
        painter.setPen(QPen(Qt::black, scale.length(0.3)));
        painter.drawRect(scale.rect(QRectF(10, 10, 190, 277)));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(12);
        painter.setFont(font);
        for (const PlacedText& placed : textsOfPage(page))
            painter.drawText(scale.rect(placed.boxMm), Qt::AlignTop | (placed.rightAligned ? Qt::AlignRight : Qt::AlignLeft),
                             placed.text);
    };
    // The sheet size is copied from source.pageSizeMm here; setting pageSizeMm after this line
    // would not change the sketch's scale.
    source.sketchPage = [log, sheetMm = source.pageSizeMm](int page, QPainter& painter, const QRect& sheet) {
        note(log, page, painter);
        if (log) log->sketched.push_back(page);
        const auto pixels = [&](const QRectF& mm) {
            // One factor from the widths serves both axes: a 420-pixel-wide sheet on a 210 mm wide
            // page gives 2 per mm, so a box at (20, 30) mm starts 40, 60 pixels from the sheet's
            // top left.
            const double perMm = sheet.width() / sheetMm.width();
            return QRectF(sheet.topLeft() + mm.topLeft() * perMm, mm.size() * perMm);
        };
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(pixels(QRectF(10, 10, 190, 277)));
        for (const PlacedText& placed : textsOfPage(page)) painter.fillRect(pixels(placed.boxMm), Qt::gray);
    };
    return source;
}

}  // namespace kv::test
