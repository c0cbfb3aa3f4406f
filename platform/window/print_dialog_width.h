#pragma once
// Qt's print dialog opened wide enough for the names it shows: its printer
// list shows the longest printer's name whole and its file field the file
// name offered (a PDF file's path in the user's home folder), as far as
// the screen has room for; a name longer than that scrolls in its field.
class QPrintDialog;

namespace kv::window {

// Call once the dialog's printer list and file name are set, before it
// shows.
void widenForNames(QPrintDialog& dialog);

}  // namespace kv::window
