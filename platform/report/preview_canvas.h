#pragma once
// The pages of the print preview in a scrolled window. A page is painted by
// the report's own painter when it comes into view, at the zoom in force,
// straight from the report's pages; a page too small to be read (in the
// tiled view of a long report) is sketched instead. Nothing of a page is
// kept once it is on the screen, so a report of any length costs the
// preview the same.
#include "platform/report/preview_geometry.h"
#include "platform/report/preview_pages.h"
#include "platform/report/preview_zoom.h"

#include <QAbstractScrollArea>
#include <functional>

namespace kv::report {

class PreviewCanvas : public QAbstractScrollArea {
public:
    // source must outlive the canvas.
    PreviewCanvas(const PageSource& source, QWidget* parent);

    int pageCount() const { return source_.pageCount; }
    // The page in view (0 = the first): the one last brought into view, or
    // the one scrolling brought to the window's top (in the tiled view, the
    // first of the row at the top).
    int currentPage() const { return current_; }
    PreviewZoom zoom() const { return zoom_; }
    // The pages' scale against their real size (1.0 at 100 %).
    double zoomFactor() const { return geometry_.zoomFactor(); }
    const PreviewGeometry& geometry() const { return geometry_; }
    QPoint scrollPosition() const;

    // Lays the pages out anew and shows the top of the page in view.
    void setZoom(const PreviewZoom& zoom);
    // Lays the pages out anew, the spot of the page in view at the window's
    // top staying there, as the wheel zooms.
    void zoomInPlace(const PreviewZoom& zoom);
    // Shows the page's top-left corner; a number beyond either end stops at that end.
    void goToPage(int page);
    // Scrolls by the window's height, a row of pages reached coming to the top.
    void pageDown();
    void pageUp();
    // Called when scrolling has brought another page into view.
    void setPageInViewChanged(std::function<void()> changed) { pageInViewChanged_ = std::move(changed); }
    // Called with the notches the wheel is turned by with Ctrl held (up:
    // positive), which then scrolls nothing.
    void setZoomWheeled(std::function<void(int notches)> wheeled) { zoomWheeled_ = std::move(wheeled); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double realSizePxPerMm() const;
    // Lays the pages out for the window as it is, with the scroll bars they
    // need shown at once; the spot of the page in view at the window's top
    // stays there.
    void layOut();
    void layOutWithScrollBars();
    // Lays the pages out for the viewport as it is and gives the scroll bars
    // their ranges.
    void layOutForViewport();
    // Whether a scroll bar shows exactly where its range lets it scroll.
    bool fits(const QScrollBar& bar) const;
    // Keeps a scroll bar shown whatever its range, or shows it only where
    // there is something to scroll to.
    void keepShown(const QScrollBar& bar, bool shown);
    // Has the scroll area place its bars and viewport now.
    void placeScrollBars();
    void scrollTo(QPoint position);

    const PageSource& source_;
    PreviewZoom zoom_;
    PreviewGeometry geometry_;
    int current_ = 0;
    bool scrolling_ = false;  // the canvas scrolls itself: the page in view is set already
    bool layingOut_ = false;  // the viewport resizes while the pages are laid out, for its new size
    std::function<void()> pageInViewChanged_;
    std::function<void(int notches)> zoomWheeled_;
    int zoomTurned_ = 0;  // eighths of a degree turned with Ctrl, not yet a notch
};

}  // namespace kv::report
