#pragma once
// A window that belongs to another window of the program: a message box to
// the window that raised it, a progress window or the splash to the frame.
// Under a window manager such a window stays above its owner (a click into
// the owner never hides it) and is minimised and brought back with it.
//
// A window manager reads what it needs of a window (its type, its owner, its
// decorations) as it first maps the window, so all of it is set here, before
// the first show.
class QWidget;

namespace kv::window {

// Makes window (top-level, not yet shown) a dialog of owner's (top-level):
// its title bar keeps its title and close button and loses any minimise or
// maximise button. window takes no ownership of owner, nor owner of window.
void makeOwned(QWidget& window, QWidget& owner);

// Makes window (top-level, not yet shown) stay above owner (top-level) and
// go with it as it is minimised, whatever title bar and type it has: a
// plain window (the print preview), of which Qt tells the window manager
// no owner, has its owner named once it is up. Neither owns the other.
void keepAbove(QWidget& window, QWidget& owner);

// Takes minimise and maximise from the window manager's own offers (its
// window menu, its keys, a taskbar) for a window that must stay on screen
// while it is up: a message box, a progress window. Call after makeOwned,
// before the first show.
//
// Why this takes more than the title bar's buttons: openbox leaves the Motif
// hints' minimise and maximise out of account and offers minimise to every
// dialog, so it is told this window is a torn-off toolbar, the one kind it
// never minimises or maximises. Only openbox is told so; to every other
// window manager the window stays a dialog of its owner's.
void offerNoMinimise(QWidget& window);

// A dialog (a message box, the printer setup, the print dialog, the help),
// before its first show: a dialog's title bar (its title and a close button,
// no minimise or maximise button), kept above owner (top-level; nullptr
// where there is none, or where the dialog's parent widget is its owner) and
// offered no minimise, since minimised it would leave the window that waits
// for it blocked out of sight, and under openbox take its owner along; it
// is laid out as it shows, so that it maps at its last size. The
// dialogs Qt opens from inside it (a question before a file is replaced, the
// file chooser) are offered no minimise either. Neither owns the other.
void makeDialog(QWidget& dialog, QWidget* owner);

// The frame's window while it is on screen, for a window of the program to
// belong to; nullptr before it shows and once it has gone.
QWidget* frameOnScreen();

}  // namespace kv::window
