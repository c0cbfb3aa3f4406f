#pragma once
// Key codes as the program compares them: the key's own code plus 100h with
// Shift, 200h with Ctrl and 400h with Alt. A letter is its upper-case Latin
// letter by the physical key, whatever the keyboard layout, so Ctrl+H is 584
// under a Russian layout too.
class QKeyEvent;
class QMouseEvent;

namespace kv::window {

inline constexpr int ShiftBit = 0x100;
inline constexpr int CtrlBit = 0x200;
inline constexpr int AltBit = 0x400;

inline constexpr int MouseLeft = 0x01;
inline constexpr int MouseRight = 0x02;
inline constexpr int MouseLeft2 = 0x05;   // a left double click
inline constexpr int MouseRight2 = 0x06;  // a right double click
inline constexpr int BSKey = 0x08;
inline constexpr int TabKey = 0x09;
inline constexpr int EnterKey = 0x0D;
inline constexpr int EscKey = 0x1B;
inline constexpr int SpaceKey = 0x20;
inline constexpr int PgUpKey = 0x21;
inline constexpr int PgDnKey = 0x22;
inline constexpr int EndKey = 0x23;
inline constexpr int HomeKey = 0x24;
inline constexpr int LeftKey = 0x25;
inline constexpr int UpKey = 0x26;
inline constexpr int RightKey = 0x27;
inline constexpr int DownKey = 0x28;
inline constexpr int InsertKey = 0x2D;
inline constexpr int DeleteKey = 0x2E;
inline constexpr int F1Key = 0x70;
inline constexpr int HKey = 0x48;
inline constexpr int VKey = 0x56;
inline constexpr int CtrlH = CtrlBit | HKey;  // 584, the history key

// The code of a key press with its modifiers; 0 for a key that has none
// (a lone modifier, a dead key).
int keyCodeOf(const QKeyEvent& event);

// The code of a mouse press or double click with its modifiers; 0 for a
// button that has none.
int keyCodeOf(const QMouseEvent& event);

// The Qt key and modifiers that give a key code, for pressing a key into a
// window; false when no key gives it.
bool qtKeyOf(int keyCode, int& qtKey, int& qtModifiers);

}  // namespace kv::window
