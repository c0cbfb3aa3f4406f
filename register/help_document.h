#pragma once
// The program's help, "Правила заполнения": the filling rules of the
// certificate form as one HTML document, assembled from the rule texts that
// the form's entries show as tips. There is one section per rule, in the
// order of the form; a rule that several entries share, or that differs
// only in trailing spaces, is one section. A section carries the help
// keywords of its entries as anchors ("Topic10" for the recipient's lines).
#include "platform/window/help.h"
#include "platform/window/layout.h"

#include <QString>

namespace kv {

// The document's title.
QString helpDocumentTitle();

// The document built from the entries of a window layout.
QString helpDocumentHtml(const window::WindowLayout& form);

// A help handler for window::setHelpHandler: shows the document, built from
// the layout of UpdateForma_1, in the program's help viewer at the anchor of
// the keyword, or at its start for an empty or unknown keyword.
window::HelpHandler helpDocumentHandler();

}  // namespace kv
