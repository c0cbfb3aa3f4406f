#pragma once
// Numbers by which the program reads and writes what a control shows: the
// property codes, the control kinds that PROP_Type answers, the font-style
// bits and the colour value that means "the palette's default".
#include <cstdint>

namespace kv::window {

// Control and window properties. Each is read and written as a number, but
// PROP_Text and PROP_Tip, which are text.
enum Prop : int {
    PROP_Hide = 1,        // 1 = hidden by the program
    PROP_Disable,         // 1 = disabled
    PROP_ReadOnly,        // 1 = an entry that takes no typing
    PROP_Req,             // 1 = a required entry
    PROP_Type,            // the control's kind, one of ControlType
    PROP_Drop,            // rows of a drop-down list; 0 = no drop-down
    PROP_FontStyle,       // weight (400, 700) plus the FONT_ flag bits
    PROP_Color,           // background colour as 00BBGGRR, or COLOR_NONE
    PROP_FontColor,       // text colour as 00BBGGRR, or COLOR_NONE
    PROP_Text,            // the control's text (a caption for the window)
    PROP_Tip,             // the tool tip
    PROP_Alrt,            // alerted key codes, indexed (see Window::setPropAt)
    PROP_Selected,        // a sheet's current tab, 1-based
    PROP_Progress,        // a progress bar's value, 0..100
    PROP_Timer,           // the window's timer in hundredths of a second; 0 = off
    PROP_Active,          // program-wide: the thread owning the active window
    PROP_CharSet,         // program-wide: the character set (204 = Cyrillic)
};

// What PROP_Type answers.
enum ControlType : int {
    TYPE_String = 1,
    TYPE_Image = 2,
    TYPE_Box = 5,
    TYPE_Ellipse = 6,
    TYPE_Prompt = 7,
    TYPE_Entry = 8,
    TYPE_Button = 9,
    TYPE_List = 14,
    TYPE_Combo = 15,
    TYPE_Spin = 16,
    TYPE_Text = 17,
    TYPE_Group = 18,
    TYPE_Radio = 21,
    TYPE_Progress = 25,
    TYPE_DropList = 33,
    TYPE_DropCombo = 34,
    TYPE_Tab = 36,
    TYPE_Sheet = 37,
    TYPE_Panel = 38,
    TYPE_Menubar = 40,
    TYPE_Menu = 41,
    TYPE_Item = 42,
    TYPE_Toolbar = 43,
};

// PROP_FontStyle: the weight in the low bits, these flags above it.
inline constexpr int FONT_Italic = 0x1000;
inline constexpr int FONT_Underline = 0x2000;
inline constexpr int FONT_Strikeout = 0x4000;
inline constexpr int FONT_WeightMask = 0x0FFF;
inline constexpr int FONT_Normal = 400;
inline constexpr int FONT_Bold = 700;

// PROP_Color and PROP_FontColor: the palette's default colour.
inline constexpr std::int32_t COLOR_NONE = -1;

}  // namespace kv::window
