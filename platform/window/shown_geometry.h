#pragma once
// The size and place a window of its own has as it first shows, whatever Qt
// and the window manager know of it before it is up.
//
// Qt hands a window's geometry to the window manager as it maps the window.
// A window resized just after (a dialog laying out texts it set as it began
// to show) has its position handed over again, as its client area's corner
// whatever it was meant as, before the window manager has framed it: the
// window jumps, its title bar up by its own height, or to the screen's top
// left corner with the title bar off the screen. Qt also takes a position
// given before the first show for the client area's corner once the window
// is native (as a window is made to tell the window manager its owner and
// type before it shows).
#include <QPoint>

class QWidget;

namespace kv::window {

// Lays top (a top-level window not on screen yet) out as it shows, before
// it is mapped, so that it maps at its last size.
void settleAsItShows(QWidget& top);

// The same, and moves top so that its outer frame's top-left corner (title
// bar included) stands at corner once it shows.
void moveOuterFrameTo(QWidget& top, const QPoint& corner);

}  // namespace kv::window
