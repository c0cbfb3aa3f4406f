#pragma once
// Controls of the certificate editor's window that the program addresses by
// number. The entries of the certificate's fields are found through the
// layout by the field they edit.
namespace kv::forma1_controls {

inline constexpr int CURRENTTAB = 1;  // the sheet of the two sides
inline constexpr int IMAGE1 = 3;      // the picture of the front of the blank
inline constexpr int FRM_COMMENT = 6;
inline constexpr int KOL_SIM = 15;
inline constexpr int OK = 17;
inline constexpr int CANCEL = 18;
inline constexpr int HELP = 19;
inline constexpr int BUTTON4 = 20;    // prints the front side
inline constexpr int BUTTON4_2 = 21;  // prints the back side
inline constexpr int BUTTON4_3 = 22;  // prints the back side of the counterfoil
inline constexpr int FRM_Z3 = 24;
inline constexpr int VS_SIM = 77;
inline constexpr int FRM_F2 = 92;
inline constexpr int FRM_MES = 94;
inline constexpr int FRM_GOD = 95;
inline constexpr int FRM_DAY = 99;
inline constexpr int OK_2 = 100;  // copies the certificate out into the copy buffer
inline constexpr int OK_3 = 101;  // copies the copy buffer back into the certificate
inline constexpr int FRM_NOMSV = 103;
inline constexpr int FRM_DATAVV = 105;
inline constexpr int KOL_SIM_2 = 151;
inline constexpr int VS_SIM_2 = 152;

}  // namespace kv::forma1_controls
