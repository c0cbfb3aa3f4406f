// The print dialog of a certificate's preview under a real window manager
// (windows_under_window_manager.sh gives the screen's size), with Qt's
// Russian words as the program has them: it comes back where the user left
// it, title bar and all, and it opens wide enough to show the printer's and
// the file's names whole.
#include "platform/report/preview_view.h"
#include "platform/threads/procedures.h"
#include "platform/window/standard_dialogs.h"
#include "tests/app/program_under_window_manager.h"
#include "tests/support/print_dialog_choices.h"
#include "tests/support/qt_printers.h"
#include "tests/window/shown_box.h"

#include <QDir>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

constexpr qint64 kCertificate = 4567;

class PrintDialogUnderWindowManager : public UnderWindowManager {
protected:
    static void SetUpTestSuite() { makeQtRussian(); }

    // The user's home is an office's: the dialog offers a PDF file there.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(home()));
        qputenv("HOME", QFile::encodeName(home()));
        storeCertificate(kCertificate);
    }
    void TearDown() override { qputenv("HOME", homeBefore_); }

    QString home() const { return folder() + QStringLiteral("/home/ivanova.m"); }

    // The preview of the certificate's back side, as the editor's button opens it.
    static Window* openPreview(Window& frame) {
        if (!closeSplash(frame)) return nullptr;
        threads::startProcedure(QStringLiteral("Print_F1_2"), 25000, kCertificate);
        Window* preview = nullptr;
        settleUntil([&] {
            return (preview = openWindowOf(QStringLiteral("ReportPreview"))) && managed(preview->placementWidget());
        }, kWindowManagerWait);
        return preview;
    }

    // Presses the preview's print button; the dialog once the window
    // manager has given it the focus and Qt has learnt of its title bar.
    static QPrintDialog* openPrintDialog(Window& preview) {
        preview.post(EVENT_Accepted, report::PREVIEW_Print, 0);
        QPrintDialog* dialog = nullptr;
        settleUntil([&] {
            dialog = shown<QPrintDialog>();
            return dialog && managed(dialog) && isActive(dialog) &&
                   dialog->frameGeometry().top() < dialog->geometry().top();
        }, kWindowManagerWait);
        return dialog;
    }

private:
    QByteArray homeBefore_ = qgetenv("HOME");
};

// Whether the dialog's title bar is on the screen, where the user can take it.
testing::AssertionResult titleBarOnScreen(const QWidget* dialog) {
    const QRect outer = dialog->frameGeometry();
    const QRect screen = dialog->screen()->availableGeometry();
    if (outer.top() < dialog->geometry().top() && screen.contains(outer)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the dialog's outer frame at " << outer.x() << "," << outer.y() << " "
                                       << outer.width() << "x" << outer.height() << ", its client area at "
                                       << dialog->geometry().x() << "," << dialog->geometry().y() << ", the screen "
                                       << screen.width() << "x" << screen.height();
}

// Has the window manager move the dialog, as it does when the user drags
// it by its title bar, so that its outer frame's corner comes to corner.
void moveTo(const QWidget* dialog, const QPoint& corner) {
    const QString northWestCorner = QStringLiteral("1,%1,%2,-1,-1").arg(corner.x()).arg(corner.y());
    QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), hexId(dialog),
                                                 QStringLiteral("-e"), northWestCorner});
}

// Open, move somewhere, close with Esc, and open again, twice: the dialog
// stands where the user left it, its title bar on the screen, also when it
// was left in the screen's top-left corner.
TEST_F(PrintDialogUnderWindowManager, ComesBackWhereTheUserLeftItWithItsTitleBarOnScreen) {
    run([&](Window& frame) {
        Window* preview = openPreview(frame);
        ASSERT_NE(preview, nullptr);
        const QRect screen = preview->placementWidget()->screen()->availableGeometry();
        for (const QPoint& left : {screen.topLeft() + QPoint(150, 120), screen.topLeft()}) {
            SCOPED_TRACE(testing::Message() << "left at " << left.x() << "," << left.y());
            QPointer<QPrintDialog> dialog = openPrintDialog(*preview);
            ASSERT_TRUE(dialog);
            EXPECT_TRUE(titleBarOnScreen(dialog));
            moveTo(dialog, left);
            ASSERT_TRUE(settleUntil([&] { return dialog->frameGeometry().topLeft() == left; }, kWindowManagerWait))
                << "moved to " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
            for (int reopening = 1; reopening <= 2; ++reopening) {
                activateThroughWindowManager(dialog);
                pressKey("Escape");
                ASSERT_TRUE(settleUntil([&] { return !dialog; }, kWindowManagerWait)) << "Esc closes the dialog";
                dialog = openPrintDialog(*preview);
                ASSERT_TRUE(dialog);
                // The window manager may still move it just after framing it.
                settleUntil([&] { return dialog->frameGeometry().topLeft() == left; }, kWindowManagerWait);
                EXPECT_EQ(dialog->frameGeometry().topLeft(), left) << "reopening " << reopening;
                EXPECT_TRUE(titleBarOnScreen(dialog)) << "reopening " << reopening;
            }
            dialog->reject();
            settleUntil([&] { return !dialog; }, kWindowManagerWait);
        }
        preview->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([] { return !openWindowOf(QStringLiteral("ReportPreview")); }, kWindowManagerWait));
    });
}

// The printer's name and the file offered in the user's home show whole,
// and the dialog stays on the screen.
TEST_F(PrintDialogUnderWindowManager, ShowsThePrinterAndTheFileOfferedWhole) {
    run([&](Window& frame) {
        Window* preview = openPreview(frame);
        ASSERT_NE(preview, nullptr);
        QPointer<QPrintDialog> dialog = openPrintDialog(*preview);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(pdfFileShown(*dialog), home() + QStringLiteral("/Print_F1_2 4567.pdf"));
        EXPECT_EQ(printersCutShort(*dialog), QStringList());
        EXPECT_TRUE(fileNameShownWhole(*dialog));
        EXPECT_TRUE(titleBarOnScreen(dialog));
        dialog->reject();
        settleUntil([&] { return !dialog; }, kWindowManagerWait);
        preview->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([] { return !openWindowOf(QStringLiteral("ReportPreview")); }, kWindowManagerWait));
    });
}

}  // namespace
}  // namespace kv::test
