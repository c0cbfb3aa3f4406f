#pragma once
// A window's place on screen: where it opens, and its place kept through the
// INI manager. A window of its own keeps the position of its outer frame
// (title bar included) and the size of its client area, as it is first
// shown and as it is saved, so a saved place comes back unchanged; a child
// window keeps the place and size of its frame within the frame's client area.
// All in pixels.
#include "platform/ini/ini_class.h"
#include "platform/window/window.h"

namespace kv::window {

// Where a window stands before any saved place is applied: at its layout's
// position, else centred; a frame takes most of the available screen
// (never less than its layout's size). A child window stands inside the
// frame's client area, and not exactly over another child window.
void placeForOpening(Window& window);

ini::WindowPlacement placementOf(const Window& window);

// Moves and sizes the window as placement says. A position is kept on the
// available screen (or inside the frame's client area, clear of another
// child window, for a child window); a size is applied only to a resizable
// window and never below its minimum.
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
