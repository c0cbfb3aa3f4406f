#pragma once
// The records of the two tables: FRM:RECORD of FORMA1 (108 fields, 3126
// bytes) and ANI:RECORD of ANIM (8 fields, 110 bytes).
#include "data/record_layout.h"

namespace kv {

// Both live for the whole program.
const RecordLayout& forma1Layout();
const RecordLayout& animLayout();

// Numbers of the fields that code names directly; all others go by name.
inline constexpr int FRM_NOMSV = 1;
inline constexpr int FRM_DATAVV = 2;
inline constexpr int FRM_COMMENT = 3;
inline constexpr int FRM_OPIS = 4;
inline constexpr int FRM_DAY = 5;
inline constexpr int FRM_MES = 6;
inline constexpr int FRM_GOD = 7;
inline constexpr int FRM_Z1 = 8;
inline constexpr int FRM_Z2 = 9;
inline constexpr int FRM_Z3 = 10;
inline constexpr int FRM_Z4 = 11;
inline constexpr int FRM_F49 = 107;
inline constexpr int FRM_F50 = 108;

inline constexpr int ANI_NFORM = 1;
inline constexpr int ANI_NPP = 2;
inline constexpr int ANI_KICHKA = 3;
inline constexpr int ANI_INVENT = 4;
inline constexpr int ANI_POL = 5;
inline constexpr int ANI_PORODA = 6;
inline constexpr int ANI_VOSRAST = 7;
inline constexpr int ANI_PRIM = 8;

}  // namespace kv
