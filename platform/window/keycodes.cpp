/*
 * Translates Qt key and mouse events into the program's own key codes, and translates key codes
 * back. A key code is a key number combined with Shift, Ctrl and Alt bits. Letters and digits come
 * from the physical key where the platform reports evdev scan codes; otherwise they come from Qt's
 * key, the named-key table or the Russian layout's letter. qtKeyOf reverses the mapping for
 * letters, digits, function keys and named keys.
 */
#include "platform/window/keycodes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>
#include <utility>

namespace kv::window {
namespace {

// Keys that are neither letters, digits nor function keys.
constexpr std::array<std::pair<int, int>, 34> kNamedKeys{{
    {Qt::Key_Backspace, BSKey},    {Qt::Key_Tab, TabKey},          {Qt::Key_Backtab, TabKey},
    {Qt::Key_Return, EnterKey},    {Qt::Key_Enter, EnterKey},      {Qt::Key_Escape, EscKey},
    {Qt::Key_Space, SpaceKey},     {Qt::Key_PageUp, PgUpKey},      {Qt::Key_PageDown, PgDnKey},
    {Qt::Key_End, EndKey},         {Qt::Key_Home, HomeKey},        {Qt::Key_Left, LeftKey},
    {Qt::Key_Up, UpKey},           {Qt::Key_Right, RightKey},      {Qt::Key_Down, DownKey},
    {Qt::Key_Insert, InsertKey},   {Qt::Key_Delete, DeleteKey},    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},      {Qt::Key_Print, 0x2C},          {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},    {Qt::Key_Semicolon, 0xBA},      {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},          {Qt::Key_Comma, 0xBC},          {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},        {Qt::Key_Slash, 0xBF},          {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},   {Qt::Key_Backslash, 0xDC},      {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
}};

// The Russian layout's letters by the Latin key they sit on (upper case).
constexpr std::array<std::pair<char16_t, int>, 33> kCyrillicKeys{{
    {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'}, {u'Г', 'U'},
    {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Х', 0xDB}, {u'Ъ', 0xDD}, {u'Ф', 'A'}, {u'Ы', 'S'},
    {u'В', 'D'}, {u'А', 'F'}, {u'П', 'G'}, {u'Р', 'H'}, {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'},
    {u'Ж', 0xBA}, {u'Э', 0xDE}, {u'Я', 'Z'}, {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'},
    {u'Т', 'N'}, {u'Ь', 'M'}, {u'Б', 0xBC}, {u'Ю', 0xBE}, {u'Ё', 0xC0},
}};

// Letter and digit keys by their X11/evdev key code (the scan code + 8),
// which names the physical key whatever the layout.
constexpr std::array<std::pair<unsigned, int>, 36> kScanCodes{{
    {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'},
    {18, '9'}, {19, '0'}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'},
    {30, 'U'}, {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'},
    {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};

bool platformGivesEvdevScanCodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// Meta and keypad modifiers carry no bit.
int modifierBits(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier) bits |= ShiftBit;
    if (modifiers & Qt::ControlModifier) bits |= CtrlBit;
    if (modifiers & Qt::AltModifier) bits |= AltBit;
    return bits;
}

int cyrillicKey(char32_t letter) {
    // Upper-cases first, since the table holds capitals only; a character not in the table gives
    // 0.
    const char32_t upper = QChar::toUpper(letter);
    for (const auto& [cyrillic, code] : kCyrillicKeys)
        if (cyrillic == upper) return code;
    return 0;
}

int ownCode(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // Qt's letters are their ASCII codes
    // Keypad digits get their own range: keypad 5 gives 0x60 + 5 = 0x65.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 0x60 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return F1Key + (key - Qt::Key_F1);
    for (const auto& [qtKey, code] : kNamedKeys)
        if (qtKey == key) return code;
    // The Qt key is read as a character first, then the event's text, so a letter typed in the
    // Russian layout maps to the Latin key it sits on.
    if (const int code = cyrillicKey(char32_t(key))) return code;
    const QString text = event.text();
    if (!text.isEmpty())
        if (const int code = cyrillicKey(text.at(0).unicode())) return code;
    return 0;
}

}  // namespace

int keyCodeOf(const QKeyEvent& event) {
    int code = 0;
    // Only on these platforms is the native scan code looked up in the table.
    if (platformGivesEvdevScanCodes())
        for (const auto& [scanCode, physical] : kScanCodes)
            if (scanCode == event.nativeScanCode()) code = physical;
    // A key missing from the scan table falls back to its layout-based code; a key known to
    // neither gives 0, with no modifier bits.
    if (code == 0) code = ownCode(event);
    if (code == 0) return 0;
    int bits = modifierBits(event.modifiers());
    // Backtab stands for Shift+Tab, so Shift is added even when the modifiers lack it, giving
    // TabKey | ShiftBit.
    if (event.key() == Qt::Key_Backtab) bits |= ShiftBit;
    return code | bits;
}

int keyCodeOf(const QMouseEvent& event) {
    const bool twice = event.type() == QEvent::MouseButtonDblClick;
    int code = 0;
    // Only the left and right buttons have codes, and a double click gets its own code.
    if (event.button() == Qt::LeftButton) code = twice ? MouseLeft2 : MouseLeft;
    else if (event.button() == Qt::RightButton) code = twice ? MouseRight2 : MouseRight;
    if (code == 0) return 0;
    return code | modifierBits(event.modifiers());
}

bool qtKeyOf(int keyCode, int& qtKey, int& qtModifiers) {
    // The low byte is taken as the key; the modifier bits are read separately below.
    const int own = keyCode & 0xFF;
    qtModifiers = Qt::NoModifier;
    if (keyCode & ShiftBit) qtModifiers |= Qt::ShiftModifier;
    if (keyCode & CtrlBit) qtModifiers |= Qt::ControlModifier;
    if (keyCode & AltBit) qtModifiers |= Qt::AltModifier;
    // Qt's letter and digit key values equal their ASCII codes, so the own code is used directly.
    if ((own >= 'A' && own <= 'Z') || (own >= '0' && own <= '9')) {
        qtKey = own;
        return true;
    }
    if (own >= F1Key && own < F1Key + 24) {
        qtKey = Qt::Key_F1 + (own - F1Key);
        return true;
    }
    // The first entry with the code wins, so TabKey gives Key_Tab rather than Key_Backtab,
    // EnterKey gives Key_Return and 0xBB gives Key_Equal.
    for (const auto& [key, code] : kNamedKeys)
        if (code == own) {
            qtKey = key;
            return true;
        }
    // Unknown codes return false with qtKey untouched, though qtModifiers has already been set.
    return false;
}

}  // namespace kv::window
