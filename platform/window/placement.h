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

// INICLASS::FETCH / UPDATE with a window: restore after opening, save on KILL.
void FETCH(ini::INICLASS& ini, const QString& section, Window& window);
void UPDATE(ini::INICLASS& ini, const QString& section, const Window& window);

}  // namespace kv::window
