#pragma once
// A report procedure's windows as a test finds them on the logical thread
// that runs it (its progress window under the procedure's name, then the
// print preview), and printing from the preview as the user does.
#include "platform/window/window.h"

#include <QString>

class QPrintDialog;

namespace kv::report {
class PreviewCanvas;
}

namespace kv::test {

// The open window of a procedure on a thread, or nullptr.
window::Window* windowOn(int thread, const QString& procedure);
// The print preview open on a thread, or nullptr.
window::Window* previewOn(int thread);
report::PreviewCanvas& pagesOf(window::Window& preview);

// Presses Print in the preview; the print dialog once it shows, or nullptr.
QPrintDialog* askToPrint(window::Window& preview);

// Presses Print in the preview and, in the print dialog, prints to the PDF
// file pdf. The file the dialog offered; empty when the dialog did not open.
QString printFromPreview(window::Window& preview, const QString& pdf);

}  // namespace kv::test
