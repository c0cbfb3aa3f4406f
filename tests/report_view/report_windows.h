#pragma once
// A report procedure's windows as a test finds them on the logical thread
// that runs it (its progress window under the procedure's name, then the
// print preview), and printing from the preview as the user does.
#include "platform/window/window.h"

#include <QString>

namespace kv::report {
class PreviewCanvas;
}

namespace kv::test {

// The open window of a procedure on a thread, or nullptr.
window::Window* windowOn(int thread, const QString& procedure);
// The print preview open on a thread, or nullptr.
window::Window* previewOn(int thread);
report::PreviewCanvas& pagesOf(window::Window& preview);

// Presses Print in the preview and OK in the print dialog, which prints to
// window::printer() (to a PDF file where the test set one). False when the
// dialog did not open.
bool printFromPreview(window::Window& preview);
// Presses Print in the preview and, in the print dialog, chooses printing
// to a PDF file, types the file's path and presses OK, as the user does.
// False when the dialog did not open or offers no PDF file.
bool printToFileFromPreview(window::Window& preview, const QString& pdfPath);

}  // namespace kv::test
