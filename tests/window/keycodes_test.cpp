// The key-code table: Qt keys and mouse buttons to the program's codes.
#include "platform/window/keycodes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace kv::window {
namespace {

// One key event and the code keyCodeOf must turn it into.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int expected;
};

TEST(KeyCodes, KeysWithModifiers) {
    // Ctrl+H is recognised both from Qt::Key_H and from the key 0x0420 with the text "р". An
    // unknown key with text gives VKey, keypad 5 differs from plain 5, and Shift alone gives 0.
    const std::vector<KeyCase> cases{
        {Qt::Key_H, Qt::ControlModifier, QStringLiteral("\b"), CtrlH},
        {0x0420, Qt::ControlModifier, QString::fromUtf8("р"), CtrlH},  // Ctrl+Р under a Russian layout
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("м"), VKey},
        {Qt::Key_V, Qt::ControlModifier, QString(), 0x256},
        {Qt::Key_Backtab, Qt::ShiftModifier, QString(), ShiftBit | TabKey},
        {Qt::Key_Tab, Qt::NoModifier, QString(), TabKey},
        {Qt::Key_Return, Qt::NoModifier, QString(), EnterKey},
        {Qt::Key_Enter, Qt::KeypadModifier, QString(), EnterKey},
        {Qt::Key_Escape, Qt::NoModifier, QString(), EscKey},
        {Qt::Key_Backspace, Qt::ControlModifier, QString(), 0x208},
        {Qt::Key_Delete, Qt::ShiftModifier, QString(), 0x12E},
        {Qt::Key_Left, Qt::ShiftModifier, QString(), 0x125},
        {Qt::Key_Right, Qt::ControlModifier, QString(), 0x227},
        {Qt::Key_Home, Qt::NoModifier, QString(), HomeKey},
        {Qt::Key_End, Qt::ShiftModifier, QString(), 0x123},
        {Qt::Key_PageDown, Qt::NoModifier, QString(), PgDnKey},
        {Qt::Key_Insert, Qt::NoModifier, QString(), InsertKey},
        {Qt::Key_F1, Qt::NoModifier, QString(), F1Key},
        {Qt::Key_F12, Qt::AltModifier, QString(), AltBit | 0x7B},
        {Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), '5'},
        {Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), 0x65},
        {Qt::Key_Shift, Qt::ShiftModifier, QString(), 0},
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        // A failure reports the Qt key in hex.
        EXPECT_EQ(keyCodeOf(event), c.expected) << "key " << std::hex << c.key;
    }
}

TEST(KeyCodes, MouseButtons) {
    const QPointF at(1, 1);
    // Builds a mouse event at a fixed point and answers its code. Press, double click, right
    // button and Shift each have a code; the middle button has none and gives 0.
    auto code = [&](QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        return keyCodeOf(QMouseEvent(type, at, at, button, button, modifiers));
    };
    EXPECT_EQ(code(QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier), MouseLeft);
    EXPECT_EQ(code(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::NoModifier), MouseLeft2);
    EXPECT_EQ(code(QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier), MouseRight);
    EXPECT_EQ(code(QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier), ShiftBit | MouseLeft);
    EXPECT_EQ(code(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::NoModifier), 0);
}

TEST(KeyCodes, PressingACodeGivesBackTheSameKey) {
    // Round trip: qtKeyOf turns each code back into a key and modifiers, and keyCodeOf must then
    // give the same code. It is an ASSERT because a failed conversion would leave key 0.
    for (int code : {CtrlH, EnterKey, F1Key, ShiftBit | TabKey, DeleteKey, int('7')}) {
        int key = 0, modifiers = 0;
        ASSERT_TRUE(qtKeyOf(code, key, modifiers));
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        EXPECT_EQ(keyCodeOf(event), code);
    }
}

}  // namespace
}  // namespace kv::window
