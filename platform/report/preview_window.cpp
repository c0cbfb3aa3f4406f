/*
 * Runs the preview as a window manager on the calling logical thread. run builds the Window, the
 * PreviewView inside it and a PreviewManager, and RUN returns once the user has left. INIT opens
 * and places the window, KILL keeps its place, and TAKEACCEPTED turns the view's control numbers
 * into paging, zoom and printing. A successful print sets RESPONSE_Completed and posts a close, so
 * run answers true.
 */
#include "platform/report/preview_window.h"

#include "platform/errors/message_presenter.h"
#include "platform/report/file_replacement.h"
#include "platform/report/preview_view.h"
#include "platform/report/print_job.h"
#include "platform/report/print_job_dialog.h"
#include "platform/window/placement.h"
#include "platform/window/printer_setup.h"
#include "platform/window/window_manager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <optional>

namespace kv::report {
namespace {

using namespace kv::window;

// These 400 by 300 values are only the layout's base; sizeForFirstOpening and a kept INI place
// decide the size actually shown.
WindowLayout previewLayout() {
    WindowLayout layout;
    layout.procedure = QStringLiteral("ReportPreview");
    layout.caption = QStringLiteral("Report Preview");
    layout.width = 400;
    layout.height = 300;
    layout.resizable = true;
    layout.minBox = true;
    layout.maxBox = true;
    return layout;
}

// A preview that has no place kept yet opens large enough to read a page.
void sizeForFirstOpening(QWidget& top) {
    // For example, an available 1920 by 1040 becomes 1440 by 780; with no primary screen the
    // window keeps its layout size.
    if (QScreen* screen = QGuiApplication::primaryScreen()) top.resize(screen->availableSize() * 3 / 4);
}

void reportPrintFailure(const QPrinter& printer) {
    errors::MessagePresenter* presenter = errors::messagePresenter();
    if (!presenter) return;
    errors::MessageBoxSpec box;
    box.title = QStringLiteral("Report Preview");
    // An empty output file name means a real printer was chosen, so the message names the printer
    // rather than a file.
    box.text = printer.outputFileName().isEmpty()
                   ? QStringLiteral("The report could not be printed on %1.").arg(printer.printerName())
                   : QStringLiteral("The report could not be printed to the file %1.").arg(printer.outputFileName());
    box.icon = errors::MessageIcon::Exclamation;
    presenter->show(box);
}

// One run's copy of the PRINTPREVIEWCLASS options; ini is not owned and stays null when no INI
// manager was set.
struct PreviewSettings {
    ini::INICLASS* ini = nullptr;
    bool allowUserZoom = false;
    bool maximize = false;
    int zoom = 0;
    QString fileName;
};

class PreviewManager : public WINDOWMANAGER {
public:
    PreviewManager(Window& window, PreviewView& view, const PageSource& pages, const QString& title,
                   const PreviewSettings& settings)
        : WINDOWMANAGER(window), view_(view), pages_(pages), title_(title), settings_(settings) {}

    bool printed() const { return printed_; }

    // The order matters: sizing comes before OPEN and FETCH so a kept place can take over, OPENED
    // tells KILL there is a place to save, and maximising follows FETCH so it lands on the
    // restored place.
    int INIT() override {
        const int level = WINDOWMANAGER::INIT();
        if (level != LEVEL_GoOn) return level;
        view_.allowZoomChange(settings_.allowUserZoom);
        QWidget& top = *WINDOW().placementWidget();
        sizeForFirstOpening(top);
        WINDOW().OPEN();
        OPENED = true;
        if (settings_.ini) FETCH(*settings_.ini, kPreviewSection, WINDOW());
        if (settings_.maximize) top.setWindowState(top.windowState() | Qt::WindowMaximized);
        view_.setZoom(zoomOfReport(settings_.zoom));
        return level;
    }

    int KILL() override {
        const int level = WINDOWMANAGER::KILL();
        if (level != LEVEL_GoOn) return level;
        // A window that never opened has no place worth saving.
        if (OPENED && settings_.ini) UPDATE(*settings_.ini, kPreviewSection, WINDOW());
        return level;
    }

    int TAKEACCEPTED() override {
        switch (ACCEPTED()) {
        case PREVIEW_FirstPage: view_.goToPage(0); break;
        // current minus or plus one is passed unchecked; goToPage stops at either end, so Previous
        // on the first page stays there.
        case PREVIEW_PreviousPage: view_.goToPage(view_.currentPage() - 1); break;
        case PREVIEW_NextPage: view_.goToPage(view_.currentPage() + 1); break;
        case PREVIEW_LastPage: view_.goToPage(view_.pageCount() - 1); break;
        case PREVIEW_PageNumber: takePage(); break;
        case PREVIEW_Zoom: takeZoom(); break;
        case PREVIEW_Print: print(); break;
        // Closing is posted as an event for the manager's loop rather than done inside this
        // handler.
        case PREVIEW_Close: WINDOW().post(EVENT_CloseWindow, 0, 0); break;
        default: return WINDOWMANAGER::TAKEACCEPTED();
        }
        return LEVEL_GoOn;
    }

private:
    // The field reports also when the user merely leaves it: the page in view stays as it is.
    void takePage() {
        const std::optional<int> page = view_.takeTypedPage();
        // A text that is no page beeps; the same page does nothing, so merely leaving the field
        // never scrolls.
        if (!page) QApplication::beep();
        else if (*page != view_.currentPage()) view_.goToPage(*page);
    }

    void takeZoom() {
        // Checked here too, so a Zoom control is ignored whenever the report forbids user zoom.
        if (!settings_.allowUserZoom) return;
        const std::optional<PreviewZoom> zoom = view_.takeTypedZoom();
        if (!zoom) QApplication::beep();
        else if (*zoom != view_.zoom()) view_.setZoom(*zoom);
    }

    void print() {
        if (view_.pageCount() == 0) return;
        // The waiting text is shown only when another printout holds the printer; PrinterTurn then
        // waits until it is released.
        if (PrinterTurn::taken()) view_.setBusy(QStringLiteral("Waiting for another report to finish printing..."));
        // The turn is held until print returns on any path, covering the dialog, the painting and
        // the failure message.
        PrinterTurn turn;
        view_.setBusy(QString());
        QPrinter& printer = window::printer();
        prepareForReport(printer, pages_, title_);
        if (!askForPrintJob(printer, view_.pageCount(), WINDOW().placementWidget(), settings_.ini,
                            settings_.fileName))
            return;
        const std::vector<int> chosen = chosenPages(printer, view_.pageCount(), view_.currentPage());
        // For example, a page range lying wholly beyond the report's pages.
        if (chosen.empty()) return;
        view_.setBusy(QStringLiteral("Printing..."));
        const bool done = printPagesTo(printer, chosen);
        view_.setBusy(QString());
        if (!done) {
            reportPrintFailure(printer);
            return;
        }
        printed_ = true;
        // Only a completed print reaches this point; every early return leaves printed_ false.
        RESPONSE = RESPONSE_Completed;
        WINDOW().post(EVENT_CloseWindow, 0, 0);
    }

    // A file is written beside the one chosen and takes its name only once
    // it is whole.
    bool printPagesTo(QPrinter& printer, const std::vector<int>& chosen) {
        const QString file = printer.outputFileName();
        std::optional<FileReplacement> replacement;
        if (!file.isEmpty()) {
            replacement.emplace(file);
            // The temporary file could not be made, so nothing is painted.
            if (!replacement->made()) return false;
            printer.setOutputFileName(replacement->writtenPath());
        }
        const bool printed = printPages(printer, pages_, chosen, [this](int pagesDone, int total) {
            view_.setBusy(QStringLiteral("Printing page %1 of %2...").arg(pagesDone).arg(total));
        });
        if (!replacement) return printed;
        // The user's chosen name goes back onto the printer, so the next print dialog derives its
        // folder from it, not from the temporary file.
        printer.setOutputFileName(file);
        // When painting failed, putInPlace is never called, so the chosen file is left as it was.
        return printed && replacement->putInPlace();
    }

    PreviewView& view_;
    const PageSource& pages_;
    QString title_;
    PreviewSettings settings_;
    bool printed_ = false;
};

}  // namespace

// The locals are destroyed in reverse order, so the manager goes first, then the view, and last
// the window that holds the view's widgets.
bool PRINTPREVIEWCLASS::run(const PageSource& pages, const QString& title, int zoom) {
    Window window(previewLayout(), Binder());
    PreviewView view(window, pages);
    PreviewManager manager(window, view, pages, title, {ini_, ALLOWUSERZOOM, MAXIMIZE, zoom, fileName});
    manager.RUN();
    return manager.printed();
}

}  // namespace kv::report
