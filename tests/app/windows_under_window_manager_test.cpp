// The program's windows over the frame (message boxes, progress windows,
// the period window, the help, the print preview and the dialogs of its
// print dialog) under a real window manager (openbox on Xvfb;
// windows_under_window_manager.sh starts both and runs this on the xcb
// platform), driven through the X server as a user's mouse and keyboard
// drive them: what the window manager offers for each window, which window
// it keeps above which when the user clicks into the frame, and where the
// keyboard goes.
#include "platform/report/preview_view.h"
#include "platform/threads/procedures.h"
#include "tests/app/program_under_window_manager.h"
#include "tests/support/print_dialog_choices.h"
#include "tests/window/shown_box.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTextBrowser>
#include <QTimer>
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
        // The splash closes as it loses the focus: a click into the frame
        // before the window manager has shown it and given it the focus
        // would leave it open for good.
        ASSERT_TRUE(settleUntil([] {
            const Window* splash = openWindowOf(QStringLiteral("Zast"));
            const QWidget* top = splash ? splash->placementWidget()->window() : nullptr;
            return top && managed(top) && isActive(top);
        }, kWindowManagerWait)) << "the splash has the focus";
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
        ASSERT_TRUE(closeSplash(frame));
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

// Whether the window manager is told (before long) that window belongs to owner.
bool ownedBy(const QWidget* window, const QWidget* owner) {
    return settleUntil([&] { return transientFor(window) == owner->winId(); }, kWindowManagerWait);
}

// A window over the frame as the user meets it: taken on by the window
// manager as the frame's own, and, after the user has worked in it, still
// above the frame after a click into it.
void expectAboveTheFrameItBelongsTo(const QWidget* window, Window& frame) {
    QWidget* frameTop = frame.placementWidget();
    ASSERT_TRUE(settleUntil([&] { return managed(window); }, kWindowManagerWait));
    activateThroughWindowManager(window);
    ASSERT_TRUE(settleUntil([&] { return isActive(window); }, kWindowManagerWait));
    EXPECT_TRUE(ownedBy(window, frameTop)) << "owned by the frame";
    clickIntoFrame(frame);
    EXPECT_TRUE(settleUntil([&] { return isActive(frameTop); }, kWindowManagerWait)) << "the frame takes the click";
    EXPECT_TRUE(stacksAbove(window, frameTop)) << "the click into the frame hides nothing";
}

QWidget* periodWindow() {
    Window* period = openWindowOf(QStringLiteral("Rep_data"));
    return period ? period->placementWidget() : nullptr;
}

QWidget* helpWindow() { return shown<QTextBrowser>(); }

// The period window "За период" and the help "Правила заполнения", opened
// from the frame's menus, belong to the frame. Neither offers minimise: under
// openbox it would take the frame out of sight along with it.
TEST_F(UnderWindowManager, ThePeriodWindowAndTheHelpStayAboveTheFrameAndOfferNoMinimise) {
    run([](Window& frame) {
        ASSERT_TRUE(closeSplash(frame));
        const std::pair<QString, QWidget* (*)()> windows[] = {
            {QStringLiteral("Отчет о выданных документах"), periodWindow},
            {QStringLiteral("Правила заполнения"), helpWindow},
        };
        for (const auto& [item, opened] : windows) {
            SCOPED_TRACE(item.toStdString());
            menuItem(frame, item)->trigger();
            QWidget* window = nullptr;
            ASSERT_TRUE(settleUntil([&] { return (window = opened()) && managed(window); }, kWindowManagerWait));
            EXPECT_EQ(minimiseAndMaximiseOffered(window), QStringList());
            expectAboveTheFrameItBelongsTo(window, frame);
        }
    });
}

// The help opens centred over the frame, and once the user has moved it, it
// opens again where it was left.
TEST_F(UnderWindowManager, TheHelpOpensOverTheFrameThenWhereItWasLeft) {
    run([](Window& frame) {
        ASSERT_TRUE(closeSplash(frame));
        QAction* help = menuItem(frame, QStringLiteral("Правила заполнения"));
        // Qt may know of a frame before it knows its title bar: wait for that.
        const auto framed = [](const QWidget* window) {
            return window && managed(window) && window->frameGeometry().top() < window->geometry().top();
        };
        help->trigger();
        QPointer<QWidget> viewer;
        ASSERT_TRUE(settleUntil([&] { return framed(viewer = helpWindow()); }, kWindowManagerWait));
        const QPoint offCentre = viewer->frameGeometry().center() - frame.placementWidget()->frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << "," << offCentre.y();

        const QPoint left = frame.placementWidget()->frameGeometry().topLeft() + QPoint(30, 40);
        viewer->move(left);
        ASSERT_TRUE(settleUntil([&] { return viewer->frameGeometry().topLeft() == left; }, kWindowManagerWait));
        QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), hexId(viewer)});
        ASSERT_TRUE(settleUntil([&] { return !helpWindow(); }, kWindowManagerWait));

        help->trigger();
        ASSERT_TRUE(settleUntil([&] { return framed(viewer = helpWindow()); }, kWindowManagerWait));
        EXPECT_EQ(viewer->frameGeometry().topLeft(), left);
    });
}

// Shows Qt's own dialog of a kind that act opens from inside the print
// dialog, which waits in a loop of its own for it: checks it there once
// the window manager has taken it on, then closes it.
template <class Inner>
void whileInnerDialogIsUp(const std::function<void()>& act, const std::function<void(Inner*)>& check) {
    bool checked = false;
    QTimer::singleShot(0, [&] {
        QPointer<Inner> inner;
        if (settleUntil([&] { return (inner = shown<Inner>()) && managed(inner); }, kWindowManagerWait))
            check(inner);
        else
            ADD_FAILURE() << "no " << Inner::staticMetaObject.className() << " came up";
        if (inner) QTest::keyClick(inner, Qt::Key_Escape);  // as the user leaves it
        checked = true;
    });
    act();
    EXPECT_TRUE(settleUntil([&] { return checked; }, kWindowManagerWait));
}

// The preview of a certificate's printout stays above the frame it belongs
// to. Its print dialog's own questions, the one before an existing file is
// replaced and the file chooser, belong to the print dialog and offer no
// minimise, which would hide them, the print dialog and the preview alike.
TEST_F(UnderWindowManager, ThePreviewAndTheDialogsOfItsPrintDialogStayInSight) {
    storeCertificate(4567);
    const QString existing = QDir(folder()).filePath(QStringLiteral("printed before.pdf"));
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    run([&](Window& frame) {
        ASSERT_TRUE(closeSplash(frame));
        threads::startProcedure(QStringLiteral("Print_F1_1"), 25000, 4567);
        Window* preview = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            return (preview = openWindowOf(QStringLiteral("ReportPreview"))) && managed(preview->placementWidget());
        }, kWindowManagerWait));
        QWidget* previewTop = preview->placementWidget();
        EXPECT_TRUE(ownedBy(previewTop, frame.placementWidget())) << "owned by the frame";
        // The maximised preview covers the frame: the frame is brought
        // forward as the window manager's own list of windows does it.
        activateThroughWindowManager(frame.placementWidget());
        EXPECT_TRUE(settleUntil([&] { return isActive(frame.placementWidget()); }, kWindowManagerWait));
        EXPECT_TRUE(stacksAbove(previewTop, frame.placementWidget()))
            << "the frame in front leaves the preview above it";

        activateThroughWindowManager(previewTop);
        preview->post(EVENT_Accepted, report::PREVIEW_Print, 0);
        QPointer<QPrintDialog> print;
        ASSERT_TRUE(settleUntil([&] { return (print = shown<QPrintDialog>()) && managed(print); }, kWindowManagerWait));
        EXPECT_TRUE(ownedBy(print, previewTop));
        choosePdfFile(*print, existing);

        // The file exists: Qt asks before it replaces it.
        whileInnerDialogIsUp<QMessageBox>([&] { pressOk(*print); }, [&](QMessageBox* question) {
            EXPECT_TRUE(ownedBy(question, print));
            EXPECT_EQ(minimiseAndMaximiseOffered(question), QStringList());
        });
        ASSERT_TRUE(print && print->isVisible()) << "not replacing the file leaves the print dialog up";
        auto* browse = print->findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
        ASSERT_NE(browse, nullptr);
        whileInnerDialogIsUp<QFileDialog>([&] { browse->click(); }, [&](QFileDialog* chooser) {
            EXPECT_TRUE(ownedBy(chooser, print));
            EXPECT_EQ(minimiseAndMaximiseOffered(chooser), QStringList());
        });
        print->reject();
        preview->post(EVENT_CloseWindow, 0, 0);
        EXPECT_TRUE(settleUntil([] { return !openWindowOf(QStringLiteral("ReportPreview")); }, kWindowManagerWait));
    });
}

}  // namespace
}  // namespace kv::test
