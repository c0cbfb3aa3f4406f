#pragma once
// What the print preview shows inside its window: a toolbar (paging, the zoom
// list, Print, Close), the pages, painted as they come into view, and a
// status line. The toolbar's commands reach the window's logical thread as
// EVENT_Accepted of the preview's own control numbers below; the thread
// carries them out through the operations here. Paging and zoom are the
// view's alone; printing is the window manager's.
//
// Keys: Esc closes the preview as Close does, Home and End go to the first
// and the last page as their buttons do, Page Up and Page Down scroll the
// pages by the window's height, a page whose top they reach coming to the
// window's top. In the page field and the zoom list, Home and End move the
// cursor instead; once a page number is typed there and Enter pressed, or a
// zoom is picked from the list or typed, the keys go back to the pages (the
// arrow keys that step through the zooms in the list leave them there).
// Ctrl and the wheel zoom in and out by steps.
//
// The view is built into a Window's client area and lives no longer than it.
#include "platform/report/preview_pages.h"
#include "platform/report/preview_zoom.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QShortcut;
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

class PreviewCanvas;

class PreviewView {
public:
    // source must outlive the view.
    PreviewView(window::Window& window, const PageSource& source);
    ~PreviewView();
    PreviewView(const PreviewView&) = delete;
    PreviewView& operator=(const PreviewView&) = delete;

    int pageCount() const;
    // The page in view (0 = the first): the one last paged to, or the one
    // scrolling brought to the window's top; the page field shows it.
    int currentPage() const;
    // Brings a page into view; a number beyond either end stops at that end.
    void goToPage(int page);
    // The page the user typed into the page field (0 = the first), or nullopt
    // when it holds no page number; the field shows the page in view again.
    std::optional<int> takeTypedPage();

    PreviewZoom zoom() const;
    void setZoom(const PreviewZoom& zoom);
    // What the user picked or typed in the zoom list, or nullopt for a text
    // that is no zoom; the list shows the zoom in force again.
    std::optional<PreviewZoom> takeTypedZoom();
    // Whether the user may change the zoom.
    void allowZoomChange(bool allowed);

    // While status is not empty neither the toolbar nor the keys take
    // commands and the status line shows it; an empty status makes the preview ready again.
    void setBusy(const QString& status);

private:
    void buildToolbar();
    void addKeys();
    // Hands a toolbar command or a key to the window's logical thread.
    void command(int control);
    // Tells a zoom the arrow keys step to in the zoom list from one the user chose.
    void watchZoomSteps();
    // Gives the keys back to the pages once the user's choice is taken.
    void backToPages();
    // Zooms by notches of the wheel turned with Ctrl (up: in).
    void zoomByWheel(int notches);
    // Enables what the page in view allows; rewriteFields shows the page and
    // the zoom in their fields even while the user is typing there.
    void refreshPageState(bool rewriteFields);

    window::Window& window_;
    const PageSource& source_;
    QPointer<QToolBar> toolbar_;  // widgets owned by the window's client area
    QPointer<PreviewCanvas> canvas_;
    QPointer<QLineEdit> pageField_;
    QPointer<QLabel> pageTotal_;
    QPointer<QComboBox> zoomList_;
    QPointer<QLabel> status_;
    std::vector<QShortcut*> keys_;  // owned by the window's client area
    bool zoomAllowed_ = true;
    bool busy_ = false;
    bool steppingZooms_ = false;  // an arrow key in the zoom list is choosing the next zoom
};

}  // namespace kv::report
