/*
 * Reads a table in record order, kPageRecords at a time, with each read going through readOrFail.
 * Each page is handed to take and the progress line is updated. damagedRecord words a row whose
 * byte length differs from spec.recordSize.
 */
#include "tools/kvendar-data/table_reading.h"

namespace kv::datatool {
namespace {

// Records read at once: a page of certificates is about 1.5 MB.
constexpr int kPageRecords = 500;

}  // namespace

void readEveryRecord(const DataPlace& place, const store::TableSpec& spec, store::Table& table, const QString& doing,
                     Console& console, const std::function<void(const std::vector<store::Row>&)>& take) {
    auto reading = [&](auto read) { return readOrFail(place, spec, console, read); };
    // The total is read once, before the pages; Console::progress raises it if more records turn
    // up meanwhile.
    const std::int64_t total = reading([&] { return table.count(); });
    console.progress(doing, spec.name, 0, total);
    std::vector<store::Row> rows;
    // Each page asks for rows after the last position seen, and the loop ends on the first empty
    // page. For example, 1200 records come as pages of 500, 500 and 200, followed by an empty
    // page.
    store::Position after = 0;
    for (std::int64_t done = 0;;) {
        reading([&] { table.readRecordOrder(after, kPageRecords, rows); });
        if (rows.empty()) break;
        take(rows);
        done += std::int64_t(rows.size());
        // The last row's position is where the next page starts.
        after = rows.back().position;
        console.progress(doing, spec.name, done, total);
    }
    console.endProgress();
}

QString damagedRecord(const store::TableSpec& spec, const store::Row& row) {
    return QStringLiteral("%1: the record at position %2, number %3, is damaged (%4 bytes, not %5)")
        .arg(spec.name)
        .arg(row.position)
        .arg(row.key)
        .arg(row.bytes.size())
        .arg(spec.recordSize);
}

}  // namespace kv::datatool
