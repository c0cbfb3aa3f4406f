#pragma once
// What the print preview shows inside its window: a toolbar (paging, the zoom
// list, Print, Close), the pages in Qt's preview widget and a status line.
// The toolbar's commands reach the window's logical thread as EVENT_Accepted
// of the preview's own control numbers below; the thread carries them out
// through the operations here. Paging and zoom are the view's alone; printing
// is the window manager's.
//
// The view is built into a Window's client area and lives no longer than it.
#include "platform/report/preview_pages.h"
#include "platform/report/preview_zoom.h"

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace kv::window {
class Window;
}

namespace kv::report {

enum PreviewControl : int {
    PREVIEW_FirstPage = 1,
    PREVIEW_PreviousPage,
    PREVIEW_PageNumber,
    PREVIEW_NextPage,
    PREVIEW_LastPage,
    PREVIEW_Zoom,
    PREVIEW_Print,
    PREVIEW_Close,
};

class PreviewView {
public:
    // The pages are painted on first showPages(); source must outlive the view.
    PreviewView(window::Window& window, const PageSource& source, const QString& title);
    ~PreviewView();
    PreviewView(const PreviewView&) = delete;
    PreviewView& operator=(const PreviewView&) = delete;

    // Paints every page into the preview (once; later calls do nothing).
    void showPages();

    int pageCount() const;
    // The page in view (0 = the first); in the tiled view, the one last paged to.
    int currentPage() const;
    // Brings a page into view; a number beyond either end stops at that end.
    void goToPage(int page);
    // The page the user typed into the page field (0 = the first), or nullopt
    // when it holds no page number; the field shows the page in view again.
    std::optional<int> takeTypedPage();

    PreviewZoom zoom() const { return zoom_; }
    void setZoom(const PreviewZoom& zoom);
    // What the user picked or typed in the zoom list, or nullopt for a text
    // that is no zoom; the list shows the zoom in force again.
    std::optional<PreviewZoom> takeTypedZoom();
    // Whether the user may change the zoom.
    void allowZoomChange(bool allowed);

    // While status is not empty the toolbar takes no commands and the status
    // line shows it; an empty status makes the preview ready again.
    void setBusy(const QString& status);

private:
    void buildToolbar();
    void showTopOfCurrentPage();
    // Enables what the page in view allows; rewriteFields shows the page and
    // the zoom in their fields even while the user is typing there.
    void refreshPageState(bool rewriteFields);

    window::Window& window_;
    const PageSource& source_;
    std::unique_ptr<QPrinter> device_;  // the preview's own sheet; never printed on
    QPointer<QToolBar> toolbar_;        // widgets owned by the window's client area
    QPointer<QPrintPreviewWidget> preview_;
    QPointer<QLineEdit> pageField_;
    QPointer<QLabel> pageTotal_;
    QPointer<QComboBox> zoomList_;
    QPointer<QLabel> status_;
    PreviewZoom zoom_;
    bool zoomAllowed_ = true;
    bool busy_ = false;
    bool shown_ = false;
};

}  // namespace kv::report
