#pragma once
// Printing a report's pages on a printer: the report's sheet, its title as
// the job's document name and the pages the print dialog chose, each page
// painted from the sheet's top-left corner whatever the printer's margins, so
// that a value lands on the same spot of a pre-printed blank on every printer.
//
// The process has one printer; one printout at a time uses it, from its print
// dialog to its last page, and the others wait their turn (PrinterTurn).
#include "platform/report/preview_pages.h"

#include <QString>
#include <functional>
#include <vector>

class QPrinter;

namespace kv::report {

// Readies printer for the report before the print dialog shows it: the
// report's sheet and orientation, painting from the sheet's corner, the title
// as the document name, every page chosen, from the first to the last, in one
// copy. A range or a number of copies chosen for an earlier report, hidden in
// the dialog's folded options, never carries over; the printer and its other
// options do.
void prepareForReport(QPrinter& printer, const PageSource& pages, const QString& title);

// The pages to print (0 = the first), one per sheet in printing order, as the
// printer's range says: every page, those of its page ranges that the report
// has, or currentPage (0 = the first); last page first when the printer says
// so. A printer that makes no copies itself (a PDF file) gets each copy's
// sheets here, collated or each page repeated, as the printer says.
std::vector<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage);

// Told the pages done so far out of all those chosen.
using PrintProgress = std::function<void(int done, int total)>;

// Paints the pages onto printer, one sheet each, shifted by the printer's own
// offset (window/printer_offset.h). On a logical thread it lets
// the other threads run every so often, telling progress first. False when
// the printer could not be started, refused a further sheet or could not
// finish the job.
bool printPages(QPrinter& printer, const PageSource& source, const std::vector<int>& pages,
                const PrintProgress& progress);

// The process's printer held for one printout. Made on a logical thread, it
// waits while another printout holds the printer; the next in line goes on
// when it is destroyed.
class PrinterTurn {
public:
    PrinterTurn();
    ~PrinterTurn();
    PrinterTurn(const PrinterTurn&) = delete;
    PrinterTurn& operator=(const PrinterTurn&) = delete;

    // Whether a printout holds the printer now.
    static bool taken();
};

}  // namespace kv::report
