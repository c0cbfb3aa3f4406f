#pragma once
// kvendar-data check: reads every record of both tables and names each
// damaged one (stored with another length than its table's records) by its
// position and number, and a key that is missing or damaged.
#include "tools/kvendar-data/console.h"
#include "tools/kvendar-data/data_place.h"

namespace kv::datatool {

// kDone when nothing is damaged, else kDamagedRecords; throws ToolFailure
// when the source cannot be read.
ExitCode checkTables(const DataPlace& source, Console& console);

}  // namespace kv::datatool
