#pragma once
// The print preview "Report Preview": a report's finished pages in a window of
// the report's own logical thread, with paging, zoom presets, the user's own
// zoom, all pages tiled, and printing on the user's request.
//
// How a report procedure shows its pages and learns the outcome. When its
// run has laid out the last page, the procedure, still on its own logical
// thread, hands the pages over:
//
//     PRINTPREVIEWCLASS PREVIEWER;
//     PREVIEWER.SETINIMANAGER(INIMGR());
//     PREVIEWER.ALLOWUSERZOOM = true;
//     PREVIEWER.MAXIMIZE = true;  // where the procedure opens it maximised
//     const bool printed = PREVIEWER.run(pages, title, ZOOM);
//
// run() opens the window over the thread's other windows and returns only when
// the user has left it; meanwhile the thread waits through the scheduler, so
// the program's other windows, other printouts' previews among them, go on.
// ZOOM 100 opens one page at its real size, 0 tiles all pages. Printing
// happens only when the user presses Print: Qt's print dialog on the
// process's one printer (window::printer(), the one the printer setup sets up)
// offers the printers, printing to a PDF file and the choice of pages; the
// report's title becomes the print job's name. Once the pages are printed the
// preview closes and run() answers true; leaving it without printing answers
// false. The pages are dropped either way: the procedure answers
// RESPONSE_Completed in both cases.
//
// The window keeps its position and size in the INI section "_PreviewWindow_",
// the print dialog its position in "_PreviewAskPagesWindow_", through the INI
// manager given to SETINIMANAGER (none given: nothing is kept).
#include "platform/report/preview_pages.h"

#include <QString>

namespace kv::ini {
class INICLASS;
}

namespace kv::report {

// The INI section that keeps the preview window's place.
inline const QString kPreviewSection = QStringLiteral("_PreviewWindow_");

class PRINTPREVIEWCLASS {
public:
    // The INI manager that keeps the window's and the print dialog's places;
    // it must outlive every run.
    void SETINIMANAGER(ini::INICLASS& ini) { ini_ = &ini; }

    bool ALLOWUSERZOOM = false;  // the user may change the zoom
    bool MAXIMIZE = false;       // the window opens maximised
    // The name of the PDF file the print dialog offers, without folder and
    // ".pdf": a name that tells this printout's document apart from every
    // other printout's ("Invoice 4567"). Empty: the report's title.
    QString fileName;

    // Shows the pages until the user leaves the preview; true when the user
    // printed them. zoom: a percentage, or 0 for all pages tiled. Call it on
    // a logical thread; pages must stay valid until it returns.
    bool run(const PageSource& pages, const QString& title, int zoom);

private:
    ini::INICLASS* ini_ = nullptr;  // not owned
};

}  // namespace kv::report
