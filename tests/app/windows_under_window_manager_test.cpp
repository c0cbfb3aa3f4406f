// The program's message boxes and progress windows under a real window
// manager (openbox on Xvfb; windows_under_window_manager.sh starts both and
// runs this on the xcb platform), driven through the X server as a user's
// mouse and keyboard drive them: what the window manager offers for each
// window, which window it keeps above which when the user clicks into the
// frame, and where the keyboard goes.
#include "app/main_program.h"
#include "platform/threads/procedures.h"
#include "platform/window/message_box.h"
#include "tests/support/fake_system_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/window/shown_box.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv::test {
namespace {

using namespace kv::window;

// How long a check waits for the window manager: it answers through the X
// server and xprop, slower than the offscreen platform.
constexpr std::chrono::seconds kWindowManagerWait{15};

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString hexId(const QWidget* window) { return QStringLiteral("0x%1").arg(window->winId(), 0, 16); }

QString propertyOf(const QWidget* window, const char* property) {
    return output(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(window), QLatin1String(property)});
}

// The window ids a property of the root window lists, in its order.
std::vector<WId> rootWindows(const char* property) {
    const QString text = output(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(property)});
    std::vector<WId> ids;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text))
        ids.push_back(m.captured().toULongLong(nullptr, 16));
    return ids;
}

// Whether the window manager has taken the window on: it offers actions for it.
bool managed(const QWidget* window) {
    return window && propertyOf(window, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String("_NET_WM_ACTION_MOVE"));
}

// Minimise and maximise as far as the window manager offers them for the window.
QStringList minimiseAndMaximiseOffered(const QWidget* window) {
    const QString allowed = propertyOf(window, "_NET_WM_ALLOWED_ACTIONS");
    QStringList offered;
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (allowed.contains(QLatin1String(action))) offered << QLatin1String(action);
    return offered;
}

// Whether the window manager stacks upper above lower.
bool stacksAbove(const QWidget* upper, const QWidget* lower) {
    const std::vector<WId> stack = rootWindows("_NET_CLIENT_LIST_STACKING");  // bottom first
    const auto upperAt = std::find(stack.begin(), stack.end(), upper->winId());
    const auto lowerAt = std::find(stack.begin(), stack.end(), lower->winId());
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

bool isActive(const QWidget* window) {
    const std::vector<WId> active = rootWindows("_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == window->winId();
}

// A click of the left button through the X server at a point of a widget.
void clickAt(const QWidget* widget, const QPoint& at) {
    const QPoint global = widget->mapToGlobal(at);
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                  QString::number(global.y()), QStringLiteral("click"),
                                                  QStringLiteral("1")});
}

// A click into an empty corner of the frame's client area, away from the
// windows over the frame's middle.
void clickIntoFrame(Window& frame) {
    QWidget* area = qobject_cast<QMainWindow*>(frame.placementWidget())->centralWidget();
    clickAt(area, QPoint(20, area->height() - 20));
}

// A key pressed on the keyboard, to whichever window has the focus.
void pressKey(const char* key) { QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)}); }

// A box as the user first meets it: taken on by the window manager, offered
// neither minimise nor maximise, above the window it belongs to, with the
// focus.
void expectInSightWithTheFocus(QMessageBox* box, const QWidget* below) {
    ASSERT_TRUE(settleUntil([&] { return managed(box) && isActive(box); }, kWindowManagerWait))
        << "the box has the focus";
    EXPECT_EQ(minimiseAndMaximiseOffered(box), QStringList());
    EXPECT_TRUE(stacksAbove(box, below));
}

class UnderWindowManager : public ::testing::Test {
protected:
    // Runs the program; once its frame is on screen, whileOpen runs (between
    // the program's events), and then the frame is closed.
    void run(const std::function<void(Window& frame)>& whileOpen) {
        QTimer::singleShot(0, [&] {
            Window* frame = nullptr;
            if (settleUntil([&] {
                    return (frame = openWindowOf(QStringLiteral("Main"))) && managed(frame->placementWidget());
                }, kWindowManagerWait))
                whileOpen(*frame);
            else
                ADD_FAILURE() << "the frame did not show";
            // A box a failed check left up would keep its thread, and the program, from ending.
            for (QMessageBox* box; (box = shown<QMessageBox>());) box->done(0);
            if ((frame = openWindowOf(QStringLiteral("Main")))) frame->post(EVENT_CloseWindow, 0, 0);
        });
        runProgram({boxes_, desktop_}, settingsFile());
    }
    QString settingsFile() const { return dir_.file(QStringLiteral("Kvendar.INI")); }

private:
    TempDirScope dir_;
    QtMessagePresenter boxes_;
    system::FakeSystemSettings desktop_{std::nullopt};
};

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

        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), hexId(box)});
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

        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), hexId(box)});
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
