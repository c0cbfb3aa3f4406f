#include "tools/kvendar-data/check_tables.h"

#include "tools/kvendar-data/table_reading.h"

namespace kv::datatool {

ExitCode checkTables(const DataPlace& source, Console& console) {
    ExitCode result = kDone;
    for (const auto& [spec, opening] : source.openTablesToRead()) {
        if (!opening.table) {
            console.say(QStringLiteral("%1: no such table").arg(spec.name));
            continue;
        }
        if (opening.state == store::Opening::State::KeyInvalid) {
            console.say(QStringLiteral("%1: the key is missing or damaged; the program builds it again when it "
                                       "opens the table with write access")
                            .arg(spec.name));
            result = kDamagedRecords;
        }
        std::int64_t records = 0, damaged = 0;
        readEveryRecord(source, spec, opening.table->table(), QStringLiteral("Checking"), console,
                        [&](const std::vector<store::Row>& rows) {
                            records += std::int64_t(rows.size());
                            for (const store::Row& row : rows) {
                                if (!row.damaged) continue;
                                ++damaged;
                                console.say(damagedRecord(spec, row));
                            }
                        });
        if (damaged > 0) result = kDamagedRecords;
        console.say(QStringLiteral("%1: %2, %3 damaged").arg(spec.name, recordsText(records)).arg(damaged));
    }
    return result;
}

}  // namespace kv::datatool
