#include "platform/window/placement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kv::window {
namespace {

QRect availableArea(const QWidget* top, const QPoint& at) {
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(top); sub && sub->mdiArea())
        return QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int keptWithin(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

ini::WindowPlacement placementOf(const Window& window) { return placementOf(*window.placementWidget()); }

ini::WindowPlacement placementOf(const QWidget& window) {
    const QWidget* top = &window;
    ini::WindowPlacement placement;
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
    if (resizable && placement.width && placement.height) {
        const QSize wanted(std::max(*placement.width, top->minimumWidth()),
                           std::max(*placement.height, top->minimumHeight()));
        top->resize(wanted.boundedTo(top->maximumSize()));
    }
    if (placement.x && placement.y) {
        const QPoint wanted(*placement.x, *placement.y);
        const QRect area = availableArea(top, wanted);
        const QSize outer = top->isWindow() ? top->frameGeometry().size().expandedTo(top->size()) : top->size();
        if (area.isValid())
            top->move(keptWithin(wanted.x(), outer.width(), area.x(), area.width()),
                      keptWithin(wanted.y(), outer.height(), area.y(), area.height()));
        else
            top->move(wanted);
    }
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
