#pragma once
// Reading a whole table as copy and check do: in record order, a page at a
// time, with the progress on the terminal.
#include "platform/store/table.h"
#include "tools/kvendar-data/console.h"
#include "tools/kvendar-data/data_place.h"

#include <functional>

namespace kv::datatool {

// What read answers; a read that fails ends the tool with the reason,
// naming place and the table.
template <class Read>
auto readOrFail(const DataPlace& place, const store::TableSpec& spec, Console& console, Read read) {
    try {
        return read();
    } catch (const store::StoreError& error) {
        console.endProgress();
        place.fail(QStringLiteral("reading %1 failed: %2").arg(spec.name, error.text()));
    }
}

// Hands every record of table to take, a page at a time, in record order.
// A read that fails ends the tool with the reason, naming place and the
// table.
void readEveryRecord(const DataPlace& place, const store::TableSpec& spec, store::Table& table, const QString& doing,
                     Console& console, const std::function<void(const std::vector<store::Row>&)>& take);

// "FORMA1: the record at position 17, number 1234, is damaged (3000 bytes, not 3126)"
QString damagedRecord(const store::TableSpec& spec, const store::Row& row);

}  // namespace kv::datatool
