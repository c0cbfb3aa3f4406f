/*
 * Starts a frame window on its own logical thread and keeps a pointer to it while its manager
 * runs. frameLayout builds a toolbar, number -1, with one button for each number from
 * TOOLBAR_INSERT to TOOLBAR_HELP. FrameManager opens the window and passes toolbar presses on to
 * the active thread. The constructor waits for the window to open, and the destructor waits for
 * the thread to end.
 */
#include "tests/form/stand_in_frame.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/system_props.h"
#include "platform/window/window_manager.h"
#include "tests/window/window_test_support.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;

QByteArray frameLayout() {
    QByteArray controls = R"({"number": -1, "kind": "toolbar", "at": [0, 0, 400, 16]})";
    // Every button is placed in the toolbar through parent -1.
    for (int button = TOOLBAR_INSERT; button <= TOOLBAR_HELP; ++button)
        controls += QStringLiteral(R"(, {"number": %1, "kind": "button", "parent": -1, "at": [0, 0, 14, 14]})")
                        .arg(button)
                        .toUtf8();
    return R"({"procedure": "Frame", "window": {"caption": "Frame", "at": [null, null, 500, 350], "kind": "frame",
               "resizable": true}, "controls": [)" +
           controls + "]}";
}

// Opens the frame and hands each toolbar press to the active window's thread.
class FrameManager : public WINDOWMANAGER {
public:
    using WINDOWMANAGER::WINDOWMANAGER;
    int INIT() override {
        const int level = WINDOWMANAGER::INIT();
        WINDOW().OPEN();
        return level;
    }
    int TAKEACCEPTED() override {
        const int active = systemProp(PROP_Active);
        // A press meant for another thread is posted there as EVENT_Accepted, carrying the button
        // number, and the frame's own handling is skipped.
        if (isToolbarButton(ACCEPTED()) && active != threads::currentThread().number()) {
            POST(EVENT_Accepted, ACCEPTED(), active);
            return LEVEL_Done;
        }
        return WINDOWMANAGER::TAKEACCEPTED();
    }
};

}  // namespace

StandInFrame::StandInFrame() {
    thread_ = threads::START([this] {
        Window frame(parseLayout(frameLayout(), QStringLiteral("frame")), {});
        FrameManager manager(frame);
        // Set only while RUN runs: frame lives on this thread's stack and is gone once it returns.
        window_ = &frame;
        manager.RUN();
        window_ = nullptr;
    }, 0);
    // Waits until the frame thread has set the pointer and the window is open.
    EXPECT_TRUE(settleUntil([this] { return window_ && window_->isOpen(); }));
}

StandInFrame::~StandInFrame() {
    if (window_) window_->post(EVENT_CloseWindow, 0, 0);
    EXPECT_TRUE(settleUntil([this] { return threadEnded(thread_); }));
}

QAbstractButton* StandInFrame::button(int number) const {
    // qobject_cast answers null where the number is not a button.
    return qobject_cast<QAbstractButton*>(window_->widget(number));
}

}  // namespace kv::test
