#pragma once
// Stands in for a window procedure that is not built yet: an empty child
// window of the frame, captioned with the procedure's name, that opens,
// keeps its place in the INI file and closes like any other window.
#include "frame/procedures.h"

namespace kv {

Procedure placeholderProcedure(const QString& procedureName);

}  // namespace kv
