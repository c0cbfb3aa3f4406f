#include "register/help_document_viewer.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>

namespace kv {
namespace {

// Pixels: room for the rules' lines, which are about sixty characters long.
constexpr int kViewerWidth = 620;
constexpr int kViewerHeight = 700;

// The viewer keeps the document it shows under this property, to set it anew only when it changes.
constexpr char kShownDocument[] = "kvShownDocument";

// The open viewer; it deletes itself when the user closes it.
QPointer<QTextBrowser>& viewer() {
    static QPointer<QTextBrowser> instance;
    return instance;
}

}  // namespace

void showHelpDocument(const QString& title, const QString& html, const QString& anchor) {
    QPointer<QTextBrowser>& browser = viewer();
    if (!browser) {
        browser = new QTextBrowser;
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setOpenExternalLinks(false);
        browser->resize(kViewerWidth, kViewerHeight);
    }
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
