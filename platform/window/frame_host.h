#pragma once
// The process's one frame window: the MDI area that child windows open in,
// the toolbar buttons it carries, and which window is active. Internal to
// the window framework.
class QAbstractButton;
class QMdiArea;

namespace kv::window {

class Window;

namespace frame_host {

void attach(Window* frame, QMdiArea* area);
void detach(Window* frame);
Window* frame();
QMdiArea* mdiArea();
void addToolbarButton(int number, QAbstractButton* button);  // button owned by the frame's widgets

// Activation as the windows report it.
void noteActivated(Window* window);
void forget(Window* window);
// The active window of the program: the active child of the frame when the
// frame is active, else the active window of ours, else the last one that
// was active; nullptr when no window is open.
Window* activeWindow();

}  // namespace frame_host
}  // namespace kv::window
