#pragma once
// The program as it starts, with its frame and every procedure registered as
// the program registers them, in a temporary current directory; period
// windows "За период" opened from the frame's menu and driven as the user
// drives them; message boxes answered by their default button.
#include "platform/window/window.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kv::test {

// The period window's controls.
namespace period {
constexpr int D1_PROMPT = 1, D1_ENTRY = 2, D2_PROMPT = 3, D2_ENTRY = 4, COMMENT_PROMPT = 5, COMMENT_BOX = 6;
constexpr int OKBUTTON = 7, CANCELBUTTON = 8;
}  // namespace period

qint32 day(int year, int month, int dayOfMonth);

class PeriodSession : public ::testing::Test {
protected:
    // Starts the frame with the period and status blank and closes its
    // splash window.
    void SetUp() override;
    // Closes the frame and every window left, and waits for every thread.
    void TearDown() override;

    // Chooses "Отчет о выданных документах" in the frame's menu and waits for
    // the further period window it opens, which it makes the active window.
    window::Window& open();
    // Presses "Выйти" and waits until the window's thread has ended.
    void exit(window::Window& window);
    void pressEnter(window::Window& window, int control);
    // Picks a row of the status's drop-down list with the mouse.
    void chooseStatus(window::Window& window, int row);

    TempDirScope dir;
    errors::ScriptedPresenter presenter;
    int frameThread_ = 0;
};

}  // namespace kv::test
