#pragma once
// Stands in for a window procedure that is not built yet: an empty window of
// its own beside the frame (as the period window and the printouts are),
// captioned with the procedure's name, that opens, keeps its place in the
// INI file and closes like any other window.
#include "platform/threads/procedures.h"

namespace kv {

threads::Procedure placeholderProcedure(const QString& procedureName);

}  // namespace kv
