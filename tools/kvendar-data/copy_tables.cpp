#include "tools/kvendar-data/copy_tables.h"

#include "tools/kvendar-data/table_reading.h"
#include "tools/kvendar-data/target_as_it_was.h"

#include <QStringList>

namespace kv::datatool {
namespace {

using store::OpenTable;
using store::StoreError;

// A table of the source and the same table of the target.
struct TablePair {
    store::TableSpec spec;
    std::unique_ptr<OpenTable> from;  // nullptr: the source has no such table
    std::unique_ptr<OpenTable> to;
    std::int64_t copied = 0;
    std::int64_t damaged = 0;
};

// The same folder, a table's file reached from both (a link in one folder
// to the other's file), or the same table of one server.
void refuseSamePlace(const CopyRequest& request, const std::vector<TablePair>& pairs) {
    const DataPlace& source = request.source;
    bool same = source.sameFolder(request.target);
    for (const TablePair& pair : pairs) {
        if (!pair.from) continue;
        if (source.isServer() && request.target.isServer()) same = same || pair.from->place() == pair.to->place();
        same = same || source.sameFile(request.target, pair.spec);
    }
    if (same) throw ToolFailure(kFailed, QStringLiteral("the source and the target are the same data"));
}

// The target's table of pairs[index] within the write.
store::Table& targetTable(store::WriteScope& write, std::size_t index) {
    return index == 0 ? write.own() : write.joined(index - 1);
}

// Checked within the write, so that no station adds records unseen, and
// on the records themselves: the count kept beside them may be wrong.
void refuseRecordsUnlessReplaced(const CopyRequest& request, store::WriteScope& write,
                                 const std::vector<TablePair>& pairs) {
    QStringList held;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        if (const std::int64_t count = targetTable(write, i).recordCounts().held; count > 0)
            held.append(QStringLiteral("%1 in %2").arg(count).arg(pairs[i].spec.name));
    if (held.isEmpty()) return;
    if (!request.replace)
        request.target.fail(QStringLiteral("it already holds records (%1); give --replace to replace them")
                                .arg(held.join(QStringLiteral(", "))),
                            kTargetHoldsRecords);
    for (std::size_t i = 0; i < pairs.size(); ++i) targetTable(write, i).removeAll();
}

}  // namespace

void copyTables(const CopyRequest& request, Console& console) {
    // Before the tables, so that they are closed by the time it restores the target.
    TargetAsItWas asItWas(request.target);
    std::vector<TablePair> pairs;
    for (DataPlace::ReadTable& read : request.source.openTablesToRead())
        pairs.push_back({read.spec, std::move(read.opening.table), {}});
    for (TablePair& pair : pairs) pair.to = request.target.openToWrite(pair.spec);
    refuseSamePlace(request, pairs);

    std::vector<QString> notes;
    try {
        std::vector<store::JoinedTable> joined;
        for (std::size_t i = 1; i < pairs.size(); ++i) joined.push_back({pairs[i].to.get(), false});
        const std::unique_ptr<store::WriteScope> write = pairs.front().to->beginWrite(joined, true);
        refuseRecordsUnlessReplaced(request, *write, pairs);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            TablePair& pair = pairs[i];
            if (!pair.from) continue;
            store::Table& to = targetTable(*write, i);
            readEveryRecord(
                request.source, pair.spec, pair.from->table(), QStringLiteral("Copying"), console,
                [&](const std::vector<store::Row>& rows) {
                    to.restoreRows(rows);
                    pair.copied += std::int64_t(rows.size());
                    for (const store::Row& row : rows) {
                        if (!row.damaged) continue;
                        ++pair.damaged;
                        notes.push_back(damagedRecord(pair.spec, row) + QStringLiteral("; copied as it is"));
                    }
                });
        }
        write->commit();
        asItWas.keep();
    } catch (const StoreError& error) {
        request.target.fail(QStringLiteral("writing failed: %1; nothing was copied").arg(error.text()));
    } catch (const ToolFailure& failure) {
        if (failure.code() != kFailed) throw;
        throw ToolFailure(kFailed, failure.message() + QStringLiteral("; nothing was copied"));
    }
    for (const QString& note : notes) console.warn(note);
    for (const TablePair& pair : pairs)
        console.say(QStringLiteral("%1: %2 copied%3")
                        .arg(pair.spec.name, recordsText(pair.copied))
                        .arg(pair.damaged ? QStringLiteral(", %1 of them damaged").arg(pair.damaged) : QString()));
}

}  // namespace kv::datatool
