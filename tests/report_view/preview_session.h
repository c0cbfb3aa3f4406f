#pragma once
// A print preview run by a test: a logical thread of its own shows test pages
// in PRINTPREVIEWCLASS, and the test drives the window's widgets as a user
// would.
#include "platform/report/preview_pages.h"
#include "platform/report/preview_view.h"
#include "tests/report_view/test_pages.h"
#include "tests/window/window_test_support.h"

#include <QString>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPrintDialog;
class QToolBar;

namespace kv::ini {
class INICLASS;
}

namespace kv::report {
class PreviewCanvas;
}

namespace kv::test {

struct PreviewOptions {
    int pageCount = 3;
    int zoom = 100;
    bool maximize = false;
    bool allowUserZoom = true;
    ini::INICLASS* ini = nullptr;  // not owned
    QString title = QStringLiteral("Test Report");
    QString fileName{};
    int paintMs = 0;  // each page takes this long to paint, as a long page would
};

class PreviewSession {
public:
    // Starts the preview on a new logical thread and waits until it is open.
    explicit PreviewSession(const PreviewOptions& options = {});
    // Closes the preview if it is still open and waits for its thread.
    ~PreviewSession();
    PreviewSession(const PreviewSession&) = delete;
    PreviewSession& operator=(const PreviewSession&) = delete;

    int thread() const { return thread_; }
    bool open() const { return window_ != nullptr; }
    // What run() answered; nullopt while the preview is open.
    std::optional<bool> printed() const { return printed_; }

    window::Window& window() const { return *window_; }
    QWidget& top() const;
    report::PreviewCanvas& preview() const;
    QToolBar& toolbar() const;
    QLineEdit& pageField() const;
    QComboBox& zoomList() const;
    QString status() const;
    bool enabled(report::PreviewControl control) const;

    // Clicks a toolbar button and lets the thread handle it.
    void press(report::PreviewControl control);
    // Types into the page field or the zoom list over what it holds (the zoom
    // list selects it by Ctrl+A, as a user does) and presses Enter.
    void typePage(const QString& text);
    void typeZoom(const QString& text);
    // Picks an entry of the zoom list, as choosing it from the drop-down does.
    void chooseZoom(const QString& text);
    // Closes the window by its title bar and waits until run() has returned.
    void closeWindow();
    // Waits until run() has returned.
    bool waitForEnd();
    // The pages painted or sketched since the preview opened or since
    // forgetPainted(), in the order they were (0 = the first).
    const std::vector<int>& paintedPages() const { return painted_.painted; }
    // The size of the window each of them was painted in.
    const std::vector<QSize>& windowsPaintedIn() const { return painted_.windows; }
    // Of those, the pages sketched, too small to be read.
    const std::vector<int>& sketchedPages() const { return painted_.sketched; }
    void forgetPainted() { painted_ = {}; }

private:
    PaintLog painted_;
    report::PageSource pages_;
    int thread_ = 0;
    window::Window* window_ = nullptr;  // lives on the preview thread while run() runs
    std::optional<bool> printed_;
};

// The print dialog that is open now, or nullptr.
QPrintDialog* openPrintDialog();

}  // namespace kv::test
