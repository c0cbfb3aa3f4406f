// The program's message boxes and progress windows under a real window
// manager (openbox on Xvfb; windows_under_window_manager.sh starts both and
// runs this on the xcb platform), driven through the X server as a user's
// mouse and keyboard drive them: what the window manager offers for each
// window, which window it keeps above which when the user clicks into the
// frame, and where the keyboard goes.
#include "platform/threads/procedures.h"
#include "tests/app/program_under_window_manager.h"
#include "tests/window/shown_box.h"

#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QMenu>
#include <QMenuBar>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv::test {
namespace {

using namespace kv::window;

// A box as the user first meets it: taken on by the window manager, offered
// neither minimise nor maximise, above the window it belongs to, with the
// focus.
void expectInSightWithTheFocus(QMessageBox* box, const QWidget* below) {
    ASSERT_TRUE(settleUntil([&] { return managed(box) && isActive(box); }, kWindowManagerWait))
        << "the box has the focus";
    EXPECT_EQ(minimiseAndMaximiseOffered(box), QStringList());
    EXPECT_TRUE(stacksAbove(box, below));
}

// A printout of a number under which nothing is stored: "No Records" comes
// up over the progress window "Report forma1", and both stay above the frame
// when the user clicks into it, which takes the focus: the frame goes on.
TEST_F(UnderWindowManager, NoRecordsAndItsProgressWindowStayAboveTheFrameAClickIntoItTakesNothingFromSight) {
    run([](Window& frame) {
        QWidget* frameTop = frame.placementWidget();
        if (Window* splash = openWindowOf(QStringLiteral("Zast"))) splash->post(EVENT_CloseWindow, 0, 0);
        threads::startProcedure(QStringLiteral("Print_F1_1"), 25000, 999);
        QMessageBox* box = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (box = shown<QMessageBox>()) != nullptr; }, kWindowManagerWait));
        EXPECT_EQ(box->text(), QStringLiteral("There are no records available to process."));
        Window* progress = openWindowOf(QStringLiteral("Print_F1_1"));
        ASSERT_NE(progress, nullptr);
        QWidget* progressTop = progress->placementWidget();
        ASSERT_TRUE(settleUntil([&] { return managed(progressTop); }, kWindowManagerWait));
        EXPECT_EQ(minimiseAndMaximiseOffered(progressTop), QStringList());
        EXPECT_TRUE(stacksAbove(progressTop, frameTop));
        expectInSightWithTheFocus(box, progressTop);

        clickIntoFrame(frame);
        EXPECT_TRUE(settleUntil([&] { return isActive(frameTop); }, kWindowManagerWait)) << "the frame takes the click";
        EXPECT_TRUE(stacksAbove(box, progressTop));
        EXPECT_TRUE(stacksAbove(progressTop, frameTop)) << "a click into the frame hides neither";

        activateThroughWindowManager(box);
        pressKey("Return");
        EXPECT_TRUE(
            settleUntil([] { return openWindowOf(QStringLiteral("Print_F1_1")) == nullptr; }, kWindowManagerWait))
            << "Return answers the box and the printout ends";
    });
}

// Another program holds the settings file's lock as the program starts: the
// splash cannot keep its place as it closes and says so. The box stays in
// sight over the splash and the frame, and the frame's menus go on.
TEST_F(UnderWindowManager, SettingsNotSavedAtStartStaysInSightAndTheFrameGoesOn) {
    const int lock = ::open(QFile::encodeName(settingsFile() + QStringLiteral(".lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    run([](Window& frame) {
        QWidget* frameTop = frame.placementWidget();
        ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) != nullptr; }, kWindowManagerWait));
        clickIntoFrame(frame);  // which closes the splash
        QMessageBox* box = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (box = shown<QMessageBox>()) != nullptr; }, kWindowManagerWait));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Settings Not Saved"));
        expectInSightWithTheFocus(box, frameTop);

        clickIntoFrame(frame);
        EXPECT_TRUE(settleUntil([&] { return isActive(frameTop); }, kWindowManagerWait));
        EXPECT_TRUE(stacksAbove(box, frameTop)) << "the box stays in sight";
        QMenuBar* menus = qobject_cast<QMainWindow*>(frameTop)->menuBar();
        const QList<QAction*> titles = menus->actions();
        clickAt(menus, menus->actionGeometry(titles.last()).center());
        EXPECT_TRUE(settleUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                                kWindowManagerWait))
            << "the frame's menus open";
        pressKey("Escape");

        activateThroughWindowManager(box);
        pressKey("Return");
        EXPECT_TRUE(settleUntil([] { return !shown<QMessageBox>() && !openWindowOf(QStringLiteral("Zast")); },
                                kWindowManagerWait));
    });
    ::close(lock);
}

// The printer setup waits for its answer as a message box does: it stays in
// sight over the frame, with the focus, offered neither minimise nor
// maximise, and Esc leaves it.
TEST_F(UnderWindowManager, ThePrinterSetupOffersNoMinimiseAndStaysAboveTheFrame) {
    run([](Window& frame) {
        QWidget* frameTop = frame.placementWidget();
        // The splash gone first: as it closes, the window manager gives the
        // focus back to the frame.
        if (Window* splash = openWindowOf(QStringLiteral("Zast"))) splash->post(EVENT_CloseWindow, 0, 0);
        ASSERT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Zast")) == nullptr; }, kWindowManagerWait));
        QAction* setup = menuItem(frame, QStringLiteral("&Настройки принтера..."));
        ASSERT_NE(setup, nullptr);
        setup->trigger();
        QPointer<QPrintDialog> dialog;  // the dialog deletes itself as it closes
        ASSERT_TRUE(settleUntil([&] {
            dialog = shown<QPrintDialog>();
            return dialog && managed(dialog) && isActive(dialog);
        }, kWindowManagerWait)) << "the printer setup has the focus";
        EXPECT_EQ(minimiseAndMaximiseOffered(dialog), QStringList());
        EXPECT_TRUE(stacksAbove(dialog, frameTop));
        pressKey("Escape");
        EXPECT_TRUE(settleUntil([&] { return !dialog || !dialog->isVisible(); }, kWindowManagerWait));
    });
}

}  // namespace
}  // namespace kv::test
