#include "platform/report/preview_canvas.h"

#include "platform/report/device_scale.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace kv::report {
namespace {

// Pixels an arrow of a scroll bar or an arrow key scrolls.
constexpr int kScrollStepPx = 20;
// A notch of the mouse's wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;
// How often the pages are laid out at most as the scroll bars they need
// come and go: a bar for one direction can leave too little room in the
// other.
constexpr int kLayoutPasses = 3;
// Pixels of the shadow to the right of and below a page.
constexpr int kShadowPx = 3;

// A page less high than this, in pixels, shows too small for its texts to
// be read: it is sketched, which many such pages at once need to scroll
// smoothly.
constexpr int kReadablePageHeightPx = 250;

const QColor kBackground(0x80, 0x80, 0x80);
const QColor kShadow(0x50, 0x50, 0x50);

}  // namespace

PreviewCanvas::PreviewCanvas(const PageSource& source, QWidget* parent)
    : QAbstractScrollArea(parent),
      source_(source),
      geometry_(source.pageCount, source.pageSizeMm, realSizePxPerMm(), viewport()->size(), zoom_) {
    setFocusPolicy(Qt::StrongFocus);
    // The canvas paints every pixel of its viewport: nothing is painted
    // below it first, and a repaint of the window around it leaves it be.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setSingleStep(kScrollStepPx);
}

double PreviewCanvas::realSizePxPerMm() const { return DeviceScale(*this).pixelsPerMmX(); }

QPoint PreviewCanvas::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void PreviewCanvas::setZoom(const PreviewZoom& zoom) {
    zoom_ = zoom;
    layOut();
    goToPage(current_);
}

void PreviewCanvas::zoomInPlace(const PreviewZoom& zoom) {
    zoom_ = zoom;
    layOut();
}

void PreviewCanvas::goToPage(int page) {
    if (pageCount() == 0) return;
    current_ = std::clamp(page, 0, pageCount() - 1);
    scrollTo(geometry_.scrollToPage(current_));
}

void PreviewCanvas::pageDown() { verticalScrollBar()->setValue(geometry_.scrollPageDown(scrollPosition().y())); }

void PreviewCanvas::pageUp() { verticalScrollBar()->setValue(geometry_.scrollPageUp(scrollPosition().y())); }

void PreviewCanvas::layOut() {
    if (layingOut_) return;
    layingOut_ = true;
    const PreviewGeometry before = geometry_;
    const QPoint scroll = scrollPosition();
    layOutWithScrollBars();
    QPoint kept;
    if (pageCount() > 0) {
        // The same share of the page in view stays at the window's top, and
        // the same share of the content's width at its left.
        const double down = double(scroll.y() - before.pageRect(current_).top()) / before.pageSize().height();
        kept.setY(geometry_.pageRect(current_).top() + int(std::lround(down * geometry_.pageSize().height())));
        const double across = double(scroll.x()) / before.contentSize().width();
        kept.setX(int(std::lround(across * geometry_.contentSize().width())));
    }
    scrollTo(kept);
    layingOut_ = false;
    viewport()->update();
}

// Qt shows or hides a scroll bar for a new range only later, once the
// window has been painted, which would then lay out and paint the pages
// again for the viewport the bar leaves: here the scroll area places its
// bars and viewport at once, and the pages are laid out for that viewport
// before anything is painted.
void PreviewCanvas::layOutWithScrollBars() {
    const std::array<QScrollBar*, 2> bars{horizontalScrollBar(), verticalScrollBar()};
    for (QScrollBar* bar : bars) keepShown(*bar, false);
    std::array<bool, 2> placed{};
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        layOutForViewport();
        if (fits(*bars[0]) && fits(*bars[1])) return;
        for (std::size_t i = 0; i < bars.size(); ++i) placed[i] = placed[i] || !fits(*bars[i]);
        placeScrollBars();
    }
    // Pages that need a bar only while it is hidden (a page as wide as the
    // window, a little too high for it once the bar takes its room) would
    // show and hide it for ever: the bar stays, and they are laid out
    // beside it.
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (placed[i]) keepShown(*bars[i], true);
    layOutForViewport();
}

void PreviewCanvas::layOutForViewport() {
    geometry_ = PreviewGeometry(pageCount(), source_.pageSizeMm, realSizePxPerMm(), viewport()->size(), zoom_);
    const QPoint largest = geometry_.largestScroll();
    scrolling_ = true;
    horizontalScrollBar()->setRange(0, largest.x());
    verticalScrollBar()->setRange(0, largest.y());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    scrolling_ = false;
}

bool PreviewCanvas::fits(const QScrollBar& bar) const { return (bar.maximum() > 0) == bar.isVisibleTo(this); }

void PreviewCanvas::keepShown(const QScrollBar& bar, bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
    const bool vertical = &bar == verticalScrollBar();
    if ((vertical ? verticalScrollBarPolicy() : horizontalScrollBarPolicy()) == policy) return;
    if (vertical) setVerticalScrollBarPolicy(policy);
    else setHorizontalScrollBarPolicy(policy);
    placeScrollBars();
}

void PreviewCanvas::placeScrollBars() {
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void PreviewCanvas::scrollTo(QPoint position) {
    scrolling_ = true;
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    scrolling_ = false;
}

void PreviewCanvas::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOut();
}

void PreviewCanvas::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(dx, dy);
    if (scrolling_ || pageCount() == 0) return;
    const int page = geometry_.pageAtTop(scrollPosition().y());
    if (page == current_) return;
    current_ = page;
    if (pageInViewChanged_) pageInViewChanged_();
}

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        zoomTurned_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    zoomTurned_ += event->angleDelta().y();
    const int notches = zoomTurned_ / kWheelNotch;
    zoomTurned_ -= notches * kWheelNotch;
    if (notches != 0 && zoomWheeled_) zoomWheeled_(notches);
}

void PreviewCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    painter.fillRect(dirty, kBackground);
    const QPoint scroll = scrollPosition();
    const PageRange pages = geometry_.pagesIn(dirty.translated(scroll));
    // paintPage maps millimetres by the device's own resolution; this
    // scale makes that the zoom's.
    const DeviceScale device(*viewport());
    const double scaleX = geometry_.pixelsPerMm() / device.pixelsPerMmX();
    const double scaleY = geometry_.pixelsPerMm() / device.pixelsPerMmY();
    const bool sketched = source_.sketchPage && geometry_.pageSize().height() < kReadablePageHeightPx;
    if (!sketched) painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (int page = pages.first; page <= pages.last; ++page) {
        const QRect sheet = geometry_.pageRect(page).translated(-scroll);
        painter.fillRect(sheet.translated(kShadowPx, kShadowPx), kShadow);
        if (!sheet.intersects(dirty)) continue;
        painter.fillRect(sheet, Qt::white);
        if (sketched) {
            source_.sketchPage(page, painter, sheet);
            continue;
        }
        painter.save();
        painter.setClipRect(sheet & dirty);
        painter.translate(sheet.topLeft());
        painter.scale(scaleX, scaleY);
        source_.paintPage(page, painter);
        painter.restore();
    }
}

}  // namespace kv::report
