#pragma once
// The program's help viewer: one window for the process that shows an HTML
// document. It opens without waiting for anyone, so every other window stays
// usable, and showing it again brings the open window forward. It stands
// over the frame: centred on it the first time, then where the user last
// left it.
#include <QString>

namespace kv {

// Shows html in the help viewer under title and scrolls to the anchor of
// that name, or to the start when anchor is empty or the document has none.
void showHelpDocument(const QString& title, const QString& html, const QString& anchor);

}  // namespace kv
