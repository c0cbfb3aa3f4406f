#include "register/help_document_viewer.h"

#include "platform/window/owned_window.h"
#include "platform/window/placement.h"

#include <QCloseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <optional>

namespace kv {
namespace {

// Pixels: room for the rules' lines, which are about sixty characters long.
constexpr int kViewerWidth = 620;
constexpr int kViewerHeight = 700;

// The viewer keeps the document it shows under this property, to set it anew only when it changes.
constexpr char kShownDocument[] = "kvShownDocument";

// Where the user last left the viewer, for it to open there again; nothing
// until it was first closed.
std::optional<ini::WindowPlacement>& placeLeft() {
    static std::optional<ini::WindowPlacement> place;
    return place;
}

// The open viewer; it deletes itself when the user closes it.
QPointer<QTextBrowser>& viewer() {
    static QPointer<QTextBrowser> instance;
    return instance;
}

class HelpViewer : public QTextBrowser {
protected:
    // A viewer closed is gone, though Qt deletes it only later: the help
    // asked for meanwhile opens a new one.
    void closeEvent(QCloseEvent* event) override {
        placeLeft() = window::placementOf(*this);
        if (viewer() == this) viewer() = nullptr;
        QTextBrowser::closeEvent(event);
    }
};

// The viewer's place the first time: centred over the frame, the viewer's
// window frame taken as large as the frame's own.
ini::WindowPlacement centredOver(const QWidget& viewer, const QWidget& frame) {
    const QSize outer = viewer.size() + (frame.frameGeometry().size() - frame.size());
    const QPoint at = frame.frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    ini::WindowPlacement place;
    place.x = at.x();
    place.y = at.y();
    return place;
}

QTextBrowser* newViewer() {
    auto* browser = new HelpViewer;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setOpenExternalLinks(false);
    browser->resize(kViewerWidth, kViewerHeight);
    // Placed before it is made a window of its own, which places it by its
    // outer frame from then on.
    QWidget* frame = window::frameOnScreen();
    if (placeLeft()) window::applyPlacement(*browser, *placeLeft(), true);
    else if (frame) window::applyPlacement(*browser, centredOver(*browser, *frame), true);
    // Over the frame: a click into the frame never hides it, and it offers
    // no minimise that would take it, or the frame with it, out of reach.
    window::makeDialog(*browser, frame);
    return browser;
}

}  // namespace

void showHelpDocument(const QString& title, const QString& html, const QString& anchor) {
    QPointer<QTextBrowser>& browser = viewer();
    if (!browser) browser = newViewer();
    browser->setWindowTitle(title);
    if (browser->property(kShownDocument).toString() != html) {
        browser->setHtml(html);
        browser->setProperty(kShownDocument, html);
    }
    browser->show();
    browser->raise();
    browser->activateWindow();
    // An anchor the document lacks leaves it at its start.
    browser->verticalScrollBar()->setValue(0);
    if (!anchor.isEmpty()) browser->scrollToAnchor(anchor);
}

}  // namespace kv
