#pragma once
// The main frame: the application window with the menus, the toolbar whose
// presses go to the active window's thread, the status bar, and the client
// area the register and the editors open in. Runs on the main thread and
// returns when the frame has closed; the answer is left in GLOBALRESPONSE.
namespace kv {

void Main();

}  // namespace kv
