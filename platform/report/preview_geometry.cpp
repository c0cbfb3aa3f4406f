/*
 * Lays out the preview from the page count, the sheet size, the screen scale, the window size and
 * the zoom. The constructor first picks the scale and the column count (fitGrid), then derives
 * from them the page's pixel size, the content size and the first page's corner (place). Every
 * query afterwards reads only those stored values, so a new window size or zoom needs a new
 * object. Rows are found by dividing a content y by the pitch, which is a page's height plus one
 * gap.
 */
#include "platform/report/preview_geometry.h"

#include <algorithm>
#include <cmath>

namespace kv::report {
namespace {

// A fitted zoom never makes a page smaller than this share of its real size,
// however small the window.
constexpr double kSmallestFit = 0.01;

// This is ceiling division: 7 pages in 3 columns take 3 rows, and 0 pages take 0 rows.
int rowsFor(int pageCount, int columns) { return (pageCount + columns - 1) / columns; }

}  // namespace

PreviewGeometry::PreviewGeometry(int pageCount, QSizeF sheetMm, double realSizePxPerMm, QSize window,
                                 PreviewZoom zoom)
    : pageCount_(std::max(0, pageCount)), sheetMm_(sheetMm), realSizePxPerMm_(realSizePxPerMm), window_(window) {
    fitGrid(realSizePxPerMm, zoom);
    place();
}

// Percent is the one zoom never fitted to the window; a tiled zoom stops being fitted once it
// falls to the smallest zoom.
void PreviewGeometry::fitGrid(double real, PreviewZoom zoom) {
    const double width = window_.width(), height = window_.height();
    const double sheetWidth = sheetMm_.width(), sheetHeight = sheetMm_.height();
    double scale = real;
    columns_ = 1;
    bool fitted = true;
    switch (zoom.kind) {
    case ZoomKind::Percent:
        scale = real * zoom.percent / 100.0;
        fitted = false;
        break;
    // A gap is left on each side: in a 620-pixel window a 210 mm sheet gets (620 - 20) / 210,
    // about 2.86 pixels per millimetre.
    case ZoomKind::PageWidth: scale = (width - 2 * kPageGapPx) / sheetWidth; break;
    case ZoomKind::WholePage:
        scale = std::min((width - 2 * kPageGapPx) / sheetWidth, (height - 2 * kPageGapPx) / sheetHeight);
        break;
    case ZoomKind::Tiled: {
        const int pages = std::max(1, pageCount_);
        // Gives a near-square grid: 10 pages make ceil(sqrt 10) = 4 columns and 3 rows. A report
        // with no pages is fitted as if it had one.
        columns_ = int(std::ceil(std::sqrt(double(pages))));
        const int rows = rowsFor(pages, columns_);
        scale = std::min((width - (columns_ + 1) * kPageGapPx) / (columns_ * sheetWidth),
                         (height - (rows + 1) * kPageGapPx) / (rows * sheetHeight));
        // Below the smallest zoom the pages keep that size, and the columns become as many page
        // pitches (the rounded page width plus a gap) as fit after the left gap, at least 1 and at
        // most the page count.
        const double smallest = real * kSmallestZoomPercent / 100.0;
        if (scale < smallest) {
            scale = smallest;
            fitted = false;
            const double pitch = std::round(sheetWidth * scale) + kPageGapPx;
            columns_ = std::clamp(int((width - kPageGapPx) / pitch), 1, pages);
        }
        break;
    }
    }
    // A fitted page is whole pixels no larger than the fit, so that rounding
    // never makes the pages a pixel too large for the window.
    if (fitted)
        scale = std::min(std::floor(sheetWidth * scale) / sheetWidth, std::floor(sheetHeight * scale) / sheetHeight);
    // A window narrower than its gaps gives a negative fit; this floor keeps the scale positive.
    pixelsPerMm_ = std::max(scale, real * kSmallestFit);
}

void PreviewGeometry::place() {
    // Each page is at least one pixel each way, so it is never empty.
    pageSize_ = QSize(std::max(1, int(std::lround(sheetMm_.width() * pixelsPerMm_))),
                      std::max(1, int(std::lround(sheetMm_.height() * pixelsPerMm_))));
    const QSize natural(columns_ * pageSize_.width() + (columns_ + 1) * kPageGapPx,
                        rows() * pageSize_.height() + (rows() + 1) * kPageGapPx);
    // Content smaller than the window is stretched to it and the grid is centred: a natural width
    // of 600 in an 800-pixel window puts the first page at 100 + 10.
    content_ = natural.expandedTo(window_);
    origin_ = QPoint((content_.width() - natural.width()) / 2 + kPageGapPx,
                     (content_.height() - natural.height()) / 2 + kPageGapPx);
}

int PreviewGeometry::rows() const { return rowsFor(pageCount_, columns_); }

int PreviewGeometry::rowTop(int row) const { return origin_.y() + row * (pageSize_.height() + kPageGapPx); }

QRect PreviewGeometry::pageRect(int page) const {
    // Pages fill a row from left to right before the next row starts, so page 5 in 4 columns is
    // column 1 of row 1.
    const int column = page % columns_, row = page / columns_;
    return {QPoint(origin_.x() + column * (pageSize_.width() + kPageGapPx), rowTop(row)), pageSize_};
}

PageRange PreviewGeometry::pagesIn(const QRect& area) const {
    if (pageCount_ == 0 || area.isEmpty()) return {};
    const double pitch = pageSize_.height() + kPageGapPx;
    // Rows are clipped to the grid. An area lying wholly above or below it gives lastRow <
    // firstRow, which returns an empty range.
    const int firstRow = std::max(0, int(std::floor((area.top() - origin_.y()) / pitch)));
    const int lastRow = std::min(rows() - 1, int(std::floor((area.bottom() - origin_.y()) / pitch)));
    if (lastRow < firstRow) return {};
    // The range covers whole rows, and the last row is cut off at the final page.
    return {firstRow * columns_, std::min(pageCount_ - 1, lastRow * columns_ + columns_ - 1)};
}

int PreviewGeometry::pageAtTop(int y) const {
    if (pageCount_ == 0) return 0;
    const double pitch = pageSize_.height() + kPageGapPx;
    // The first row whose pages' bottom line lies at y or below.
    const int row = std::clamp(int(std::ceil((y - origin_.y() - pageSize_.height() + 1) / pitch)), 0, rows() - 1);
    return row * columns_;
}

QPoint PreviewGeometry::largestScroll() const {
    return {std::max(0, content_.width() - window_.width()), std::max(0, content_.height() - window_.height())};
}

QPoint PreviewGeometry::scrollToPage(int page) const {
    if (pageCount_ == 0) return {};
    const QRect rect = pageRect(std::clamp(page, 0, pageCount_ - 1));
    const QPoint largest = largestScroll();
    // Backing off by the gap shows the grey above the page. The clamp keeps the position inside
    // the content, so the last pages may stop short of the window's top.
    return {std::clamp(rect.left() - kPageGapPx, 0, largest.x()), std::clamp(rect.top() - kPageGapPx, 0, largest.y())};
}

int PreviewGeometry::scrollPageDown(int y) const {
    int target = y + window_.height();
    const double pitch = pageSize_.height() + kPageGapPx;
    // Finds the last row whose top, less its gap, lies at or above the window's new bottom. If
    // bringing that row to the top is still a move down, the scroll stops there, short of a full
    // window's height.
    const int last = std::min(rows() - 1, int(std::floor((target + kPageGapPx - origin_.y()) / pitch)));
    if (last >= 0 && rowTop(last) - kPageGapPx > y) target = rowTop(last) - kPageGapPx;
    return std::clamp(target, 0, largestScroll().y());
}

int PreviewGeometry::scrollPageUp(int y) const {
    int target = y - window_.height();
    const double pitch = pageSize_.height() + kPageGapPx;
    // Mirrors paging down: the first row whose top, less its gap, lies at or below y less the
    // window's height, used when it still lies above y.
    const int first = std::max(0, int(std::ceil((target + kPageGapPx - origin_.y()) / pitch)));
    if (first < rows() && rowTop(first) - kPageGapPx < y) target = rowTop(first) - kPageGapPx;
    return std::clamp(target, 0, largestScroll().y());
}

}  // namespace kv::report
