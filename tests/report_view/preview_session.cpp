/*
 * PreviewSession runs PRINTPREVIEWCLASS::run on a logical thread started by threads::START and
 * finds its window among the open windows by thread and by the procedure "ReportPreview". The
 * accessors reach widgets under the window's placement widget with findChild, so they work only
 * while window_ is set. Input goes through QTest clicks and keys, followed by settle, so the
 * preview thread has handled it before the test checks. When run() returns, the thread stores its
 * answer in printed_ and clears window_, which is how open() and printed() see the end.
 */
#include "tests/report_view/preview_session.h"

#include "platform/report/preview_canvas.h"
#include "platform/report/preview_window.h"
#include "tests/report_view/test_pages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPainter>
#include <QStatusBar>
#include <QThread>
#include <QLabel>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// This returns nullptr until the preview thread has opened its window.
window::Window* previewWindowOf(int thread) {
    for (window::Window* w : window::openWindows())
        if (w->thread() == thread && w->procedure() == QLatin1String("ReportPreview")) return w;
    return nullptr;
}

// Toolbar actions carry their PreviewControl in data(). This returns nullptr if no action has it.
QAction* actionOf(const QToolBar& toolbar, report::PreviewControl control) {
    for (QAction* action : toolbar.actions())
        if (action->data().toInt() == control) return action;
    return nullptr;
}

}  // namespace

// pages_ is built with the address of painted_. painted_ is declared before pages_, so it already
// exists when testPages receives it.
PreviewSession::PreviewSession(const PreviewOptions& options) : pages_(testPages(options.pageCount, &painted_)) {
    if (options.paintMs > 0)
        pages_.paintPage = [paint = pages_.paintPage, ms = options.paintMs](int page, QPainter& painter) {
            QThread::msleep(ulong(ms));
            paint(page, painter);
        };
    // The lambda copies options, so the thread does not depend on the caller's options after the
    // constructor returns.
    thread_ = threads::START([this, options] {
        report::PRINTPREVIEWCLASS previewer;
        if (options.ini) previewer.SETINIMANAGER(*options.ini);
        previewer.ALLOWUSERZOOM = options.allowUserZoom;
        previewer.MAXIMIZE = options.maximize;
        previewer.fileName = options.fileName;
        printed_ = previewer.run(pages_, options.title, options.zoom);
        // window_ is cleared only after run() has returned and printed_ is set, so open() turning
        // false means printed() has an answer.
        window_ = nullptr;
    }, 0);
    // The constructor waits until the preview's window appears. settle() then lets the window's
    // first events be handled before the test drives it.
    EXPECT_TRUE(settleUntil([this] { return (window_ = previewWindowOf(thread_)) != nullptr; }));
    settle();
}

PreviewSession::~PreviewSession() {
    // If run() has already returned there is no window to close, so only a preview still running
    // is closed.
    if (!threadEnded(thread_)) closeWindow();
}

QWidget& PreviewSession::top() const { return *window_->placementWidget(); }
report::PreviewCanvas& PreviewSession::preview() const { return *top().findChild<report::PreviewCanvas*>(); }
QToolBar& PreviewSession::toolbar() const { return *top().findChild<QToolBar*>(); }
// Only direct children are searched, so a line edit nested deeper, such as the editable zoom
// list's, is not taken for the page field.
QLineEdit& PreviewSession::pageField() const { return *toolbar().findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }
QComboBox& PreviewSession::zoomList() const { return *toolbar().findChild<QComboBox*>(); }
QString PreviewSession::status() const { return top().findChild<QStatusBar*>()->findChild<QLabel*>()->text(); }

bool PreviewSession::enabled(report::PreviewControl control) const {
    QAction* action = actionOf(toolbar(), control);
    // The toolbar can be disabled as a whole, as while printing, so a control counts as enabled
    // only if both its action and the toolbar are.
    return action && action->isEnabled() && toolbar().isEnabled();
}

void PreviewSession::press(report::PreviewControl control) {
    QAction* action = actionOf(toolbar(), control);
    ASSERT_NE(action, nullptr);
    // The action's button is clicked rather than the action triggered, so a disabled button
    // ignores the press as it would for a user.
    QTest::mouseClick(toolbar().widgetForAction(action), Qt::LeftButton);
    settle();
}

void PreviewSession::typePage(const QString& text) {
    pageField().setFocus();
    // Selecting all first makes the typed text replace the page number shown.
    pageField().selectAll();
    QTest::keyClicks(&pageField(), text);
    QTest::keyClick(&pageField(), Qt::Key_Return);
    settle();
}

void PreviewSession::typeZoom(const QString& text) {
    QLineEdit* edit = zoomList().lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
}

void PreviewSession::chooseZoom(const QString& text) {
    const int index = zoomList().findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    zoomList().setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so it is
    // emitted here as the drop-down would.
    emit zoomList().activated(index);
    settle();
}

void PreviewSession::closeWindow() {
    // If the window has already gone, this only waits for the thread.
    if (window_) top().close();
    EXPECT_TRUE(waitForEnd());
}

bool PreviewSession::waitForEnd() {
    return settleUntil([this] { return threadEnded(thread_); });
}

QPrintDialog* openPrintDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace kv::test
