#include "platform/store/kept_count.h"

namespace kv::store {
namespace {

// Takes the count anew where it is due, and clears the mark.
const std::string kRecountIfDue =
    "UPDATE record_count SET n = (SELECT count(*) FROM records) WHERE (SELECT due FROM record_recount); "
    "UPDATE record_recount SET due = 0 WHERE due;";

// A row at the position a write is about to use.
const std::string kStored = "EXISTS (SELECT 1 FROM records WHERE pos = NEW.pos)";

}  // namespace

const std::vector<KeptCountPart>& keptCountParts() {
    static const std::vector<KeptCountPart> parts{
        {"record_count", "TABLE", "CREATE TABLE record_count(n INTEGER NOT NULL)"},
        {"record_recount", "TABLE", "CREATE TABLE record_recount(due INTEGER NOT NULL)"},
        {"records_added", "TRIGGER",
         "CREATE TRIGGER records_added AFTER INSERT ON records BEGIN UPDATE record_count SET n = n + 1; " +
             kRecountIfDue + " END"},
        {"records_removed", "TRIGGER",
         "CREATE TRIGGER records_removed AFTER DELETE ON records BEGIN UPDATE record_count SET n = n - 1; END"},
        {"records_replacing", "TRIGGER",
         "CREATE TRIGGER records_replacing BEFORE INSERT ON records WHEN " + kStored +
             " BEGIN UPDATE record_recount SET due = 1; END"},
        // Every update, not only "OF pos": an update of rowid or oid moves
        // the record too.
        {"records_moving", "TRIGGER",
         "CREATE TRIGGER records_moving BEFORE UPDATE ON records WHEN NEW.pos <> OLD.pos AND " + kStored +
             " BEGIN UPDATE record_recount SET due = 1; END"},
        {"records_moved", "TRIGGER",
         "CREATE TRIGGER records_moved AFTER UPDATE ON records WHEN NEW.pos <> OLD.pos BEGIN " + kRecountIfDue +
             " END"},
    };
    return parts;
}

}  // namespace kv::store
