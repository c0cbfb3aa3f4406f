#pragma once
// Where the print preview puts its pages, free of widgets: the scale of a
// zoom, the grid the pages stand in, where each page lies, which pages a
// scrolled window shows and where paging scrolls to.
//
// Every length here is in screen pixels of the scrolled content: (0, 0) is
// its top-left corner, and a scroll position is the content point at the
// window's top-left corner. Pages stand in rows of equal columns, a gap
// around each; content smaller than the window is centred in it. One page
// at a time (every zoom but the tiled one) is a single column, read down.
// Tiled, the pages stand in a near-square grid, as large as lets them all
// fit the window; where that would make them smaller than the smallest
// zoom, they keep that size in as many columns as fit the window's width,
// and the rest lies below, to scroll to.
#include "platform/report/preview_zoom.h"

#include <QRect>
#include <QSize>
#include <QSizeF>

namespace kv::report {

// Pixels of grey around and between the pages.
inline constexpr int kPageGapPx = 10;

struct PageRange {
    int first = 0;  // 0 = the first page
    int last = -1;  // inclusive; last < first when the range is empty
};

class PreviewGeometry {
public:
    // sheetMm: a page's size in millimetres; realSizePxPerMm: the screen's
    // pixels per millimetre, which a zoom of 100 % shows; window: the size
    // of the scrolled window in pixels.
    PreviewGeometry(int pageCount, QSizeF sheetMm, double realSizePxPerMm, QSize window, PreviewZoom zoom);

    int pageCount() const { return pageCount_; }
    double pixelsPerMm() const { return pixelsPerMm_; }
    // The scale against the sheet's real size (1.0 at 100 %).
    double zoomFactor() const { return pixelsPerMm_ / realSizePxPerMm_; }
    int columns() const { return columns_; }
    int rows() const;
    QSize pageSize() const { return pageSize_; }
    QSize contentSize() const { return content_; }

    QRect pageRect(int page) const;
    // The pages any part of which lies in area (content pixels).
    PageRange pagesIn(const QRect& area) const;
    // The page at the window's top at scroll position y: the first any
    // part of which is in view there; in a grid, its row's first page.
    int pageAtTop(int y) const;

    // The scroll position that shows page's top-left corner with the gap
    // above it, as far as the content lets it scroll.
    QPoint scrollToPage(int page) const;
    // Paging from y by the window's height, within the content: down, the
    // last row whose top the window then reaches comes to the window's top;
    // up, the first row whose top the window then reaches.
    int scrollPageDown(int y) const;
    int scrollPageUp(int y) const;
    QPoint largestScroll() const;

private:
    int rowTop(int row) const;  // the top edge of a row's pages
    void fitGrid(double realSizePxPerMm, PreviewZoom zoom);
    void place();

    int pageCount_ = 0;
    QSizeF sheetMm_;
    double realSizePxPerMm_ = 1;
    QSize window_;
    double pixelsPerMm_ = 1;
    int columns_ = 1;
    QSize pageSize_;
    QSize content_;
    QPoint origin_;  // the top-left corner of the first page
};

}  // namespace kv::report
