#pragma once
// The frame's client area keeps the keyboard focus in sight. A window inside
// it may be larger than the frame (the certificate editor's whole blank on a
// small screen); when a control of such a window gets the focus and is not
// wholly in sight, the area scrolls just far enough to show it, whether Tab,
// Shift+Tab, Enter, a click or the program moved the focus there. A click
// scrolls only once the mouse button is released, so the press and the
// release land on the same spot of the control, and not while a drop-down
// list opened from the control stands over it.
class QMdiArea;

namespace kv::window {

// Makes area behave as above for as long as it lives.
void keepFocusInSight(QMdiArea& area);

}  // namespace kv::window
