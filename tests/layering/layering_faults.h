#pragma once
// The sources held against the layer table: a file that lies in no folder
// of the table, and an include the table does not allow, each named by file
// and line with the reason.
#include "tests/layering/layer_table.h"
#include "tests/layering/source_includes.h"

#include <QStringList>

namespace kv::test {

// "print/x.cpp:4: includes register/y.h: print/ does not rest on register/"
QStringList layeringFaults(const LayerTable& table, const SourceFiles& sources);

}  // namespace kv::test
