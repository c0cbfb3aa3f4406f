/*
 * Sets up the shared printer for a report, picks the sheets the dialog chose and paints them,
 * yielding to other logical threads during long jobs. PrinterTurn makes printouts take turns on
 * the printer. It uses process-wide state: a flag for the holder and a first-come queue of waiting
 * thread numbers, which waiters leave in turn as each holder's destructor wakes the front one.
 */
#include "platform/report/print_job.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/printer_offset.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace kv::report {
namespace {

// Work between two chances for the other logical threads, in milliseconds.
constexpr qint64 kTimeSliceMs = 50;

bool printerTaken = false;
std::vector<int> threadsInLine;  // waiting for the printer, first come first

}  // namespace

void prepareForReport(QPrinter& printer, const PageSource& pages, const QString& title) {
    const QSizeF sheet = pages.pageSizeMm;
    const bool landscape = sheet.width() > sheet.height();
    // For example, a 297 by 210 mm sheet is set as 210 by 297 with landscape orientation.
    const QSizeF portrait = landscape ? sheet.transposed() : sheet;
    printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setDocName(title);
    printer.setPrintRange(QPrinter::AllPages);
    // With no pages, the range still reads 1 to 1, because the range may not be empty.
    printer.setFromTo(1, std::max(1, pages.pageCount));
    printer.setCopyCount(1);
}

std::vector<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage) {
    std::vector<int> pages;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount) pages.push_back(currentPage);
        break;
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        for (int page = 0; page < pageCount; ++page)
            if (ranges.contains(page + 1)) pages.push_back(page);
        break;
    }
    default:
        for (int page = 0; page < pageCount; ++page) pages.push_back(page);
        break;
    }
    // Reversing happens before copies are made, so each copy is in reversed order too.
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());
    // For example, pages {0,1} with 2 copies give 0,1,0,1 when collated and 0,0,1,1 when not; a
    // printer making its own copies gets 0,1.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    std::vector<int> sheets;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy) sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages) sheets.insert(sheets.end(), std::size_t(copies), page);
    }
    return sheets;
}

bool printPages(QPrinter& printer, const PageSource& source, const std::vector<int>& pages,
                const PrintProgress& progress) {
    // Thread number 0 never yields; only logical threads give others a turn.
    const bool onLogicalThread = threads::currentThread().number() != 0;
    const QPointF printersOffset = window::offsetOnDevice(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QElapsedTimer slice;
    slice.start();
    const int total = int(pages.size());
    for (int done = 0; done < total; ++done) {
        // Every page but the first needs a fresh sheet; on refusal the painter is ended before
        // failing.
        if (done > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        // save and restore keep the offset from adding up from one page to the next.
        painter.translate(printersOffset);
        source.paintPage(pages[std::size_t(done)], painter);
        painter.restore();
        // Progress is reported only when a slice has run out, so a short job may never report at
        // all.
        if (onLogicalThread && slice.elapsed() >= kTimeSliceMs) {
            if (progress) progress(done + 1, total);
            threads::waitFor(0);
            slice.restart();
        }
    }
    return painter.end();
}

PrinterTurn::PrinterTurn() {
    // Off the logical threads it takes the printer without waiting.
    if (printerTaken && threads::currentThread().number() != 0) {
        const int self = threads::currentThread().number();
        threadsInLine.push_back(self);
        // A waiter goes on only when the printer is free and it heads the queue, which keeps
        // first-come order.
        threads::waitUntil([self] { return !printerTaken && threadsInLine.front() == self; });
        threadsInLine.erase(threadsInLine.begin());
    }
    printerTaken = true;
}

PrinterTurn::~PrinterTurn() {
    printerTaken = false;
    // Only the queue's head is woken; it removes itself and takes the flag.
    if (!threadsInLine.empty()) threads::wake(threadsInLine.front());
}

bool PrinterTurn::taken() { return printerTaken; }

}  // namespace kv::report
