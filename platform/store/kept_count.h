#pragma once
// The count of records a data file keeps itself, so that a report learns the
// size of a table without reading it: a table holding the count and the
// triggers that keep it, which every program that writes the file runs, an
// older version of this one or a database tool alike.
//
// The count stays exact under every statement SQLite runs on the records:
// plain, REPLACE and UPSERT inserts, deletes, and updates of a position. A
// REPLACE removes the record it replaces without running the delete
// trigger, so a write that may replace a record (an insert at a stored
// position, a move onto one) marks the count as due, and the count is taken
// anew once the write is done. A mark left by a write that then replaced
// nothing (OR IGNORE, DO NOTHING, DO UPDATE) costs only that one count.
#include <string>
#include <vector>

namespace kv::store {

// An object of the file that keeps the count, as SQLite stores its
// definition (without a schema before its name).
struct KeptCountPart {
    std::string name;
    std::string kind;  // "TABLE" or "TRIGGER"
    std::string definition;
};

const std::vector<KeptCountPart>& keptCountParts();

// The table holding the count, one row.
inline constexpr const char* kKeptCountTable = "record_count";
// The table holding the mark, one row: 1 while a count is due.
inline constexpr const char* kCountDueTable = "record_recount";

}  // namespace kv::store
