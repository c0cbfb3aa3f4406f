/*
 * Works out where a window stands, and carries its place to and from ini::WindowPlacement. A
 * window of its own is kept on the available screen at the point it is wanted. A child window is
 * kept inside its MDI area's client area, less the scroll bars it would raise. keptWithin keeps a
 * window's start, its title bar, in the area even when the window is larger. placeForOpening gives
 * the first place and applyPlacement a saved one.
 */
#include "platform/window/placement.h"

#include "platform/window/shown_geometry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kv::window {
namespace {

// Share of the available screen a frame opens at when it has no saved place.
constexpr double kFrameShareOfScreen = 0.9;

// The area a child window stands in: what the frame's client area shows,
// less the room of the scroll bars the child brings up by reaching beyond it.
QRect childArea(const QMdiSubWindow& sub) {
    const QMdiArea& area = *sub.mdiArea();
    const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    QSize room = area.viewport()->size();
    bool barAtRight = area.verticalScrollBar()->isVisible();
    const bool barBelow = area.horizontalScrollBar()->isVisible();
    if (!barAtRight && sub.height() > room.height()) {
        room.rwidth() -= bar;
        barAtRight = true;
    }
    // Taking room for the bar below can make a child that fitted in height too tall, so the right
    // bar is checked again. Example: viewport 800x600, bar 16, child 900x590: the bar below leaves
    // 800x584, and 590 > 584 then takes 16 more, giving 784x584.
    if (!barBelow && sub.width() > room.width()) {
        room.rheight() -= bar;
        if (!barAtRight && sub.height() > room.height()) room.rwidth() -= bar;
    }
    return QRect(QPoint(0, 0), room);
}

QRect screenArea(const QScreen* screen) { return screen ? screen->availableGeometry() : QRect(); }

// Falls back to the primary screen where the point lies on no screen.
QRect screenAreaAt(const QPoint& at) {
    const QScreen* screen = QGuiApplication::screenAt(at);
    return screenArea(screen ? screen : QGuiApplication::primaryScreen());
}

// Clamps start first so the span ends inside the area, then so it starts inside it, and the start
// wins when the span is longer. Example: area 0..1000, length 300, start 800 gives 700; length
// 1200 gives 0.
int keptWithin(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QPoint keptWithin(const QPoint& at, const QSize& size, const QRect& area) {
    return {keptWithin(at.x(), size.width(), area.x(), area.width()),
            keptWithin(at.y(), size.height(), area.y(), area.height())};
}

bool anotherChildAt(const QMdiSubWindow& sub, const QPoint& at) {
    const QList<QMdiSubWindow*> children = sub.mdiArea()->subWindowList();
    return std::any_of(children.begin(), children.end(), [&](const QMdiSubWindow* other) {
        return other != &sub && other->isVisible() && other->pos() == at;
    });
}

// A child window inside the client area; one that would cover another
// exactly steps down and right by a title bar's height, as cascaded windows do.
void placeChild(QMdiSubWindow& sub, const QPoint& wanted) {
    const QRect area = childArea(sub);
    const int step = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub);
    QPoint at = keptWithin(wanted, sub.size(), area);
    // Each step is kept within the area too, so the steps stop at its edge. The loop ends once the
    // place is free or clamping leaves it where it was.
    for (QPoint next = at; anotherChildAt(sub, at); at = next) {
        next = keptWithin(at + QPoint(step, step), sub.size(), area);
        if (next == at) break;  // no room left to step into
    }
    sub.move(at);
}

// A window of its own on the available screen, its title bar in reach.
void placeWindow(QWidget& top, const QPoint& wanted) {
    const QRect area = screenAreaAt(wanted);
    const QSize outer = top.frameGeometry().size().expandedTo(top.size());
    const QPoint at = area.isValid() ? keptWithin(wanted, outer, area) : wanted;
    if (top.isVisible()) top.move(at);
    else moveOuterFrameTo(top, at);
}

}  // namespace

void placeForOpening(Window& window) {
    QWidget& top = *window.placementWidget();
    const WindowLayout& layout = window.layout();
    auto* sub = qobject_cast<QMdiSubWindow*>(&top);
    // Positions are measured from this area's corner: the child area for a child window, the
    // primary screen's available area otherwise.
    const QRect area = sub ? childArea(*sub) : screenArea(QGuiApplication::primaryScreen());
    if (layout.kind == WindowKind::Frame)
        top.resize((QSizeF(area.size()) * kFrameShareOfScreen).toSize().expandedTo(top.size()));
    const QPoint centred = area.center() - QPoint(top.width() / 2, top.height() / 2);
    // Layout positions are in dialog units, rounded to the nearest pixel: 10 units at 1.75 pixels
    // each give 18.
    const auto pixels = [](double unit, int units) { return int(std::lround(unit * units)); };
    const QPoint wanted(layout.x ? area.x() + pixels(window.dialogUnitX(), *layout.x) : centred.x(),
                        layout.y ? area.y() + pixels(window.dialogUnitY(), *layout.y) : centred.y());
    if (sub) placeChild(*sub, wanted);
    else placeWindow(top, wanted);
}

ini::WindowPlacement placementOf(const Window& window) { return placementOf(*window.placementWidget()); }

ini::WindowPlacement placementOf(const QWidget& window) {
    const QWidget* top = &window;
    ini::WindowPlacement placement;
    // A maximised or minimised window saves its state alone, leaving position and size unset.
    placement.maximized = top->isMaximized();
    placement.minimized = top->isMinimized();
    if (!placement.maximized && !placement.minimized) {
        placement.x = top->x();
        placement.y = top->y();
        placement.width = top->width();
        placement.height = top->height();
    }
    return placement;
}

void applyPlacement(Window& window, const ini::WindowPlacement& placement) {
    applyPlacement(*window.placementWidget(), placement, window.layout().resizable);
}

void applyPlacement(QWidget& window, const ini::WindowPlacement& placement, bool resizable) {
    QWidget* top = &window;
    // Size comes before position, so keeping the window within its area uses the size it ends
    // with.
    if (resizable && placement.width && placement.height) {
        const QSize wanted(std::max(*placement.width, top->minimumWidth()),
                           std::max(*placement.height, top->minimumHeight()));
        top->resize(wanted.boundedTo(top->maximumSize()));
    }
    if (placement.x && placement.y) {
        const QPoint wanted(*placement.x, *placement.y);
        // A sub-window with no MDI area is placed as a window of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top); sub && sub->mdiArea()) placeChild(*sub, wanted);
        else placeWindow(*top, wanted);
    }
    // The state is added to the flags already set; maximised wins where both are saved.
    if (placement.maximized) top->setWindowState(top->windowState() | Qt::WindowMaximized);
    else if (placement.minimized) top->setWindowState(top->windowState() | Qt::WindowMinimized);
}

void FETCH(ini::INICLASS& ini, const QString& section, Window& window) {
    applyPlacement(window, ini.FETCH(section));
}

void UPDATE(ini::INICLASS& ini, const QString& section, const Window& window) {
    ini.UPDATE(section, placementOf(window), window.layout().resizable);
}

void FETCH(ini::INICLASS& ini, const QString& section, QWidget& top, bool resizable) {
    applyPlacement(top, ini.FETCH(section), resizable);
}

void UPDATE(ini::INICLASS& ini, const QString& section, const QWidget& top, bool resizable) {
    ini.UPDATE(section, placementOf(top), resizable);
}

}  // namespace kv::window
