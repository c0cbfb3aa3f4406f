#pragma once
// kvendar-data check: reads every record of both tables and names each
// damaged one (stored with another length than its table's records) by its
// position and number, a key that is missing or damaged, and a count of
// records kept beside a table that differs from the records it holds; with
// repair, sets such a count right and changes nothing else.
#include "tools/kvendar-data/console.h"
#include "tools/kvendar-data/data_place.h"

namespace kv::datatool {

struct CheckRequest {
    const DataPlace& source;
    // Sets a kept count that differs from the records right.
    bool repair = false;
};

// kDone when nothing is damaged (a count set right counts as sound), else
// kDamagedRecords; throws ToolFailure when the source cannot be read, or
// its count cannot be set right.
ExitCode checkTables(const CheckRequest& request, Console& console);

}  // namespace kv::datatool
