#pragma once
// kvendar-data copy: both tables of an office from one place to another,
// whole, in record order, each record at its position with its key and
// bytes as they are, in one transaction on the target: the target holds all
// of it or nothing of it. A damaged record (stored with another length) is
// copied as it is and named; nothing is ever changed on the way.
#include "tools/kvendar-data/console.h"
#include "tools/kvendar-data/data_place.h"

namespace kv::datatool {

struct CopyRequest {
    const DataPlace& source;
    const DataPlace& target;
    // Replaces the records the target holds; without it such a target is
    // refused and left as it is.
    bool replace = false;
};

// Throws ToolFailure.
void copyTables(const CopyRequest& request, Console& console);

}  // namespace kv::datatool
