#pragma once
// The real program under a real window manager (openbox on Xvfb, which
// windows_under_window_manager.sh starts; run on the xcb platform), driven
// through the X server as a user's mouse and keyboard drive it, and what the
// window manager makes of its windows: which it takes on, what it offers for
// them, which it keeps above which, which has the focus.
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "tests/support/fake_system_settings.h"
#include "tests/support/temp_dir.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

namespace kv::test {

// How long a check waits for the window manager: it answers through the X
// server and xprop, slower than the offscreen platform.
inline constexpr std::chrono::seconds kWindowManagerWait{15};

// The X window id of a widget's window, as xprop and xdotool take it ("0x1a00007").
QString hexId(const QWidget* window);
// What xprop prints for a property of a widget's window.
QString propertyOf(const QWidget* window, const char* property);
// The window WM_TRANSIENT_FOR of a widget's window names; 0 for none.
unsigned long transientFor(const QWidget* window);

// Whether the window manager has taken the window on: it offers actions for it.
bool managed(const QWidget* window);
// Minimise and maximise as far as the window manager offers them for the window.
QStringList minimiseAndMaximiseOffered(const QWidget* window);
// Whether the window manager stacks upper above lower.
bool stacksAbove(const QWidget* upper, const QWidget* lower);
bool isActive(const QWidget* window);

// A click of the left button through the X server at a point of a widget.
void clickAt(const QWidget* widget, const QPoint& at);
// A click into an empty corner of the frame's client area, away from the
// windows over the frame's middle.
void clickIntoFrame(window::Window& frame);
// The mouse's wheel turned up by a notch through the X server at a point of a widget.
void wheelUp(const QWidget* widget, const QPoint& at);
// A key pressed on the keyboard, to whichever window has the focus.
void pressKey(const char* key);
// Makes the window manager give a window the focus, as a click on its title bar does.
void activateThroughWindowManager(const QWidget* window);
// Closes the splash the program starts with and waits until the window
// manager has given the focus back to the frame.
bool closeSplash(window::Window& frame);

class UnderWindowManager : public ::testing::Test {
protected:
    // Runs the program in the test's folder; once its frame is on screen,
    // whileOpen runs (between the program's events), and then the frame is
    // closed.
    void run(const std::function<void(window::Window& frame)>& whileOpen);
    QString settingsFile() const { return dir_.file(QStringLiteral("Kvendar.INI")); }
    QString folder() const { return dir_.path(); }
    // Stores a certificate of that number, every text at its full length,
    // in the data file of the test's folder.
    void storeCertificate(qint64 number) const;

private:
    TempDirScope dir_;
    window::QtMessagePresenter boxes_;
    system::FakeSystemSettings desktop_{std::nullopt};
};

}  // namespace kv::test
