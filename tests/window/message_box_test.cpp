// A message box as the user meets it: over the window that raised it, even
// one that has only begun to open, with the keyboard focus, answering the
// keys its buttons say, while that window alone waits.
#include "tests/window/probe_window.h"
#include "tests/window/shown_box.h"
#include "tests/window/stacking_log.h"

#include <gtest/gtest.h>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;
using errors::MessageBoxSpec;

TEST(MessageBoxes, ComeUpOverTheAskingWindowWithTheFocusAndAnswerTheKeysAsTheirButtonsSay) {
    using namespace errors;
    // Return and Space pick the default button. Escape picks OK when OK is alone, No for Yes/No,
    // and Cancel when Cancel is present.
    const struct Case {
        unsigned buttons, defaultButton;
        Qt::Key key;
        unsigned answer;
    } cases[] = {
        {BUTTON_OK, BUTTON_OK, Qt::Key_Return, BUTTON_OK},
        {BUTTON_OK, BUTTON_OK, Qt::Key_Space, BUTTON_OK},
        {BUTTON_OK, BUTTON_OK, Qt::Key_Escape, BUTTON_OK},
        {BUTTON_YES | BUTTON_NO, BUTTON_YES, Qt::Key_Return, BUTTON_YES},
        {BUTTON_YES | BUTTON_NO, BUTTON_YES, Qt::Key_Space, BUTTON_YES},
        {BUTTON_YES | BUTTON_NO, BUTTON_YES, Qt::Key_Escape, BUTTON_NO},
        {BUTTON_YES | BUTTON_NO | BUTTON_CANCEL, BUTTON_CANCEL, Qt::Key_Return, BUTTON_CANCEL},
        {BUTTON_YES | BUTTON_NO | BUTTON_CANCEL, BUTTON_CANCEL, Qt::Key_Escape, BUTTON_CANCEL},
    };
    RealMessageBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << c.buttons << ", key " << c.key);
        // The stacking log and the probe window are made fresh for each case.
        StackingLog stacking;
        ProbeRun asking;
        asking.start();
        std::optional<unsigned> answer;
        // When control 8 is accepted, the probe's own thread shows the box and waits in show until
        // it is answered.
        asking.log.onEvent = [&](WINDOWMANAGER&) {
            if (ACCEPTED() == 8)
                answer = errors::messagePresenter()->show(
                    MessageBoxSpec{QStringLiteral("Title"), QStringLiteral("Text"), MessageIcon::Question, c.buttons,
                                   c.defaultButton});
        };
        QTest::mouseClick(asking.widget(8), Qt::LeftButton);
        QMessageBox* box = shownSoon<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(stacking.above(box, asking.window().placementWidget()));
        EXPECT_TRUE(hasTheFocus(box));
        // A second click while the box is up must not be accepted: the log must show exactly one
        // acceptance of control 8.
        QTest::mouseClick(asking.widget(8), Qt::LeftButton);  // the asking window waits for the answer

        QTest::keyClick(QApplication::focusWidget(), c.key);
        ASSERT_TRUE(settleUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.answer);
        settle();
        EXPECT_EQ(asking.log.calls.count(QStringLiteral("Accepted:TAKEACCEPTED:8")), 1);
        // Once answered, the asking window is enabled again.
        EXPECT_TRUE(asking.window().placementWidget()->isEnabled()) << "and takes input again";
        asking.close();
    }
}

// The window shows as soon as its thread waits; a box raised before that
// (as the window opens) brings it out first and stands over it.
TEST(MessageBoxes, RaisedAsItsWindowOpensStandsOverThatWindow) {
    // The probe thread shows its box while handling EVENT_OpenWindow, before its manager first
    // waits. It then posts EVENT_CloseWindow, so the thread ends once Return answers the box.
    RealMessageBoxes boxes;
    StackingLog stacking;
    ProbeVariables variables;
    ProbeLog log;
    QWidget* window = nullptr;
    std::optional<unsigned> answer;
    const int thread = threads::START([&] {
        Window probe(parseLayout(kProbeLayout, QStringLiteral("probe")), variables.binder());
        RecordingManager manager(probe, log);
        log.onEvent = [&](WINDOWMANAGER&) {
            if (EVENT() != EVENT_OpenWindow) return;
            window = probe.placementWidget();
            answer = errors::messagePresenter()->show(MessageBoxSpec{QStringLiteral("No Records"),
                                                                     QStringLiteral("Nothing"),
                                                                     errors::MessageIcon::Information});
            probe.post(EVENT_CloseWindow, 0, 0);
        };
        manager.RUN();
    }, 0);
    QMessageBox* box = shownSoon<QMessageBox>();
    ASSERT_NE(box, nullptr);
    // The box must be above its window and hold the focus both when it first shows and again after
    // all pending work has settled.
    EXPECT_TRUE(stacking.above(box, window)) << "over its window, which shows";
    EXPECT_TRUE(hasTheFocus(box));
    settle();
    EXPECT_TRUE(stacking.above(box, window)) << "still, once everything waiting is done";
    EXPECT_TRUE(hasTheFocus(box));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return threadEnded(thread); }));
    // An information box with no buttons given answers BUTTON_OK to Return.
    EXPECT_EQ(answer, errors::BUTTON_OK);
}

}  // namespace
}  // namespace kv::test
