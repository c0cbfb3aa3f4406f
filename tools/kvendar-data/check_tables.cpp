/*
 * Checks each office table the source opens for reading. It names a missing table, a key that is
 * missing or damaged, each damaged row found by readEveryRecord, and a kept count that differs
 * from the records held. Each finding except a missing table sets kDamagedRecords, and the loop
 * still goes on to the next table. When repair is asked, countHolds sets the count right through
 * the source and treats it as sound.
 */
#include "tools/kvendar-data/check_tables.h"

#include "tools/kvendar-data/table_reading.h"

namespace kv::datatool {
namespace {

// Compares the table's kept count with its records, and sets it right where
// asked to; false when it stays wrong.
bool countHolds(const CheckRequest& request, const store::TableSpec& spec, store::Table& table, Console& console) {
    const store::RecordCounts counts =
        readOrFail(request.source, spec, console, [&] { return table.recordCounts(); });
    // No kept count, or a kept count equal to held, passes. For example, kept 10 with held 10
    // returns true, while kept 12 with held 10 goes on to the report or the repair below.
    if (!counts.kept || *counts.kept == counts.held) return true;
    if (!request.repair) {
        console.say(QStringLiteral("%1: the count of records kept beside the table says %2, but it holds %3; "
                                   "check --repair sets it right")
                        .arg(spec.name)
                        .arg(*counts.kept)
                        .arg(counts.held));
        return false;
    }
    console.say(QStringLiteral("%1: the count of records kept beside the table said %2; it is set right to %3")
                    .arg(spec.name)
                    .arg(*counts.kept)
                    .arg(request.source.repairCount(spec)));
    return true;
}

}  // namespace

ExitCode checkTables(const CheckRequest& request, Console& console) {
    ExitCode result = kDone;
    for (const auto& [spec, opening] : request.source.openTablesToRead()) {
        // A missing table is only named and does not change the result.
        if (!opening.table) {
            console.say(QStringLiteral("%1: no such table").arg(spec.name));
            continue;
        }
        if (opening.state == store::Opening::State::KeyInvalid) {
            console.say(QStringLiteral("%1: the key is missing or damaged; the program builds it again when it "
                                       "opens the table with write access")
                            .arg(spec.name));
            // The key finding does not stop the table from being read; its records and count are
            // still checked below.
            result = kDamagedRecords;
        }
        std::int64_t records = 0, damaged = 0;
        readEveryRecord(request.source, spec, opening.table->table(), QStringLiteral("Checking"), console,
                        [&](const std::vector<store::Row>& rows) {
                            records += std::int64_t(rows.size());
                            for (const store::Row& row : rows) {
                                if (!row.damaged) continue;
                                ++damaged;
                                console.say(damagedRecord(spec, row));
                            }
                        });
        if (damaged > 0) result = kDamagedRecords;
        // The count is checked even after damaged rows were found, so every kind of finding is
        // reported for the table.
        if (!countHolds(request, spec, opening.table->table(), console)) result = kDamagedRecords;
        console.say(QStringLiteral("%1: %2, %3 damaged").arg(spec.name, recordsText(records)).arg(damaged));
    }
    return result;
}

}  // namespace kv::datatool
