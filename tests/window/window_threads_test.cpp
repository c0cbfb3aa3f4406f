// Windows on several logical threads: posting between them, a window over
// another on one thread, and a message box that waits for its answer.
#include "platform/window/message_box.h"
#include "tests/window/probe_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

// True once the probe's log holds the Accepted call text that ends in this control number; for
// control 3001 it looks for the entry ending ":3001".
bool acceptedOf(const ProbeRun& probe, int control) {
    return probe.log.calls.contains(QStringLiteral("Accepted:TAKEACCEPTED:%1").arg(control));
}

// Runs action in the window's thread when button 8 is pressed.
void onOk(ProbeRun& probe, std::function<void()> action) {
    // Sets the log's onEvent so that the action runs in the probe window's own thread, on the
    // event for which ACCEPTED() answers 8, and on no other event.
    probe.log.onEvent = [action](WINDOWMANAGER&) {
        if (ACCEPTED() == 8) action();
    };
}

// Pressing the sender's button posts an Accepted event to the receiver's thread, so the event must
// appear only in the receiver's log.
TEST(WindowThreads, PostReachesTheTopmostWindowOfAnotherThread) {
    ProbeRun sender, receiver;
    sender.start();
    receiver.start();
    const int target = receiver.thread();
    // The target thread is read before the click and captured by value, because the lambda later
    // runs on the sender's thread.
    onOk(sender, [target] { POST(EVENT_Accepted, 3001, target); });
    activate(sender.window());
    QTest::mouseClick(sender.widget(8), Qt::LeftButton);
    settle();
    EXPECT_TRUE(acceptedOf(receiver, 3001));
    EXPECT_FALSE(acceptedOf(sender, 3001));
}

TEST(WindowThreads, OnlyTheTopmostWindowOfAThreadTakesInput) {
    ProbeRun outer;
    outer.start();
    Window* inner = nullptr;
    ProbeVariables innerVariables;
    ProbeLog innerLog;
    // The inner window lives on the stack of this action, so it stays open only while
    // manager.RUN() blocks inside the outer thread's handler; inner is set to null once RUN
    // returns, and the second settleUntil waits for that.
    onOk(outer, [&] {
        Window window(parseLayout(kProbeLayout, QStringLiteral("inner")), innerVariables.binder());
        RecordingManager manager(window, innerLog);
        inner = &window;
        manager.RUN();
        inner = nullptr;
    });
    QTest::mouseClick(outer.widget(8), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return inner && inner->isOpen(); }));
    // While the inner window runs, the outer window's placement widget is disabled and the
    // thread's topmost window is the inner one; both must be restored once the inner window
    // closes.
    EXPECT_FALSE(outer.window().placementWidget()->isEnabled());
    EXPECT_EQ(ThreadEvents::of(outer.thread())->topmost(), inner);

    inner->post(EVENT_CloseWindow, 0, 0);
    ASSERT_TRUE(settleUntil([&] { return inner == nullptr; }));
    EXPECT_TRUE(outer.window().placementWidget()->isEnabled());
    EXPECT_EQ(ThreadEvents::of(outer.thread())->topmost(), &outer.window());
}

TEST(WindowThreads, MessageBoxWaitsForTheAnswerWhileOtherWindowsGoOn) {
    // The presenter is static because it stays installed after the test ends, so it must outlive
    // this scope.
    static QtMessagePresenter presenter;  // stays installed for the process
    errors::setMessagePresenter(&presenter);
    ProbeRun asking, other;
    asking.start();
    other.start();
    std::optional<unsigned> answer;
    onOk(asking, [&] {
        errors::MessageBoxSpec spec;
        spec.title = QStringLiteral("Changes will be lost!");
        spec.text = QStringLiteral("first|second");
        spec.icon = errors::MessageIcon::Question;
        spec.buttons = errors::BUTTON_YES | errors::BUTTON_NO;
        spec.defaultButton = errors::BUTTON_YES;
        answer = errors::messagePresenter()->show(spec);
    });
    activate(asking.window());
    QTest::mouseClick(asking.widget(8), Qt::LeftButton);
    QMessageBox* box = shownSoon<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Changes will be lost!"));
    EXPECT_EQ(box->text(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    // The answer stays empty here: show() does not return while the box waits on the asking
    // thread's handler.
    EXPECT_FALSE(answer.has_value());

    // The other thread's window must still take a click and record its Accepted event while the
    // first thread is held by the box.
    activate(other.window());  // the other thread's window still works
    QTest::mouseClick(other.widget(8), Qt::LeftButton);
    settle();
    EXPECT_TRUE(acceptedOf(other, 8));

    QTest::mouseClick(static_cast<QWidget*>(box->button(QMessageBox::No)), Qt::LeftButton);
    // Once No is clicked, show() returns and the action stores BUTTON_NO in the answer.
    ASSERT_TRUE(settleUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, unsigned(errors::BUTTON_NO));
}

}  // namespace
}  // namespace kv::test
