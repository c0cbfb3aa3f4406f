#pragma once
// A window's place on screen kept through the INI manager: the geometry of
// the widget that holds the window's place (a top-level window, or a child
// window within the frame's client area) in pixels.
#include "platform/ini/ini_class.h"
#include "platform/window/window.h"

namespace kv::window {

ini::WindowPlacement placementOf(const Window& window);

// Moves and sizes the window as placement says. A position is kept on the
// available screen (or within the frame's client area for a child window);
// a size is applied only to a resizable window and never below its minimum.
void applyPlacement(Window& window, const ini::WindowPlacement& placement);

// The same for a window that is not built from a layout (a standard dialog):
// top is the widget that holds its place on screen.
ini::WindowPlacement placementOf(const QWidget& top);
void applyPlacement(QWidget& top, const ini::WindowPlacement& placement, bool resizable);

// INICLASS::FETCH / UPDATE with a window: restore after opening, save on KILL.
void FETCH(ini::INICLASS& ini, const QString& section, Window& window);
void UPDATE(ini::INICLASS& ini, const QString& section, const Window& window);
void FETCH(ini::INICLASS& ini, const QString& section, QWidget& top, bool resizable);
void UPDATE(ini::INICLASS& ini, const QString& section, const QWidget& top, bool resizable);

}  // namespace kv::window
