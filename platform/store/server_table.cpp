/*
 * Carries out each Table operation as parameterized SQL on the one connection the table was given,
 * running every statement to its end before the method returns. Reads pass through visitRows,
 * which hands each row of a result to the visit as a RowView; fetch copies the one it finds.
 * Statements name the lower-case table, while counts are looked up in kvendar_tables by the
 * program's name. With locking, fetch and otherHasKey lock what they read until the write's
 * transaction ends.
 */
#include "platform/store/server_table.h"

#include <algorithm>

namespace kv::store {

// PostgreSQL folds unquoted names to lower case, and the statements paste this name in unquoted.
std::string serverTableName(const QString& table) { return table.toLower().toStdString(); }

ServerTable::ServerTable(ServerConnection& connection, const QString& table, int recordSize, bool locking)
    : Table(recordSize), connection_(connection), table_(table), name_(serverTableName(table)), locking_(locking) {}

Position ServerTable::insert(std::int64_t key, const char* bytes) {
    // RETURNING pos hands back the identity value the insert drew in the same statement; it is
    // read from row 0, column 0.
    const ServerResult result = connection_.run("INSERT INTO " + name_ + "(key, data) VALUES($1, $2) RETURNING pos",
                                                {ServerParam::integer(key), ServerParam::bytes(bytes, recordSize())});
    return result.integer(0, 0);
}

void ServerTable::restoreRows(const std::vector<Row>& rows) {
    constexpr std::size_t kRowsPerStatement = 500;
    std::vector<ServerParam> params;
    Position last = 0;
    // Chunks of up to 500 rows: 1,200 rows go as 500, 500 and 200, the last with placeholders $1
    // to $600.
    for (std::size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
        const std::size_t count = std::min(kRowsPerStatement, rows.size() - first);
        // OVERRIDING SYSTEM VALUE lets the statement give pos its value instead of the identity
        // column.
        std::string sql = "INSERT INTO " + name_ + "(pos, key, data) OVERRIDING SYSTEM VALUE VALUES ";
        params.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Row& row = rows[first + i];
            // Three placeholders per row, numbered from 3*i+1: the row at i = 2 of a chunk takes
            // ($7, $8, $9).
            sql += (i ? ", ($" : "($") + std::to_string(3 * i + 1) + ", $" + std::to_string(3 * i + 2) + ", $" +
                   std::to_string(3 * i + 3) + ")";
            params.push_back(ServerParam::integer(row.position));
            params.push_back(ServerParam::integer(row.key));
            // At the stored length, not recordSize(), so a damaged row keeps its bytes as found.
            params.push_back(ServerParam::bytes(row.bytes.constData(), int(row.bytes.size())));
            last = std::max(last, row.position);
        }
        connection_.run(sql, params);
    }
    // nextval() first, so that the sequence never goes back.
    if (last > 0)
        connection_.run("SELECT setval(s, greatest(nextval(s), $1)) FROM (SELECT pg_get_serial_sequence('" + name_ +
                            "', 'pos')::regclass AS s) AS sequence",
                        {ServerParam::integer(last)});
}

// pos is unique, so at most one row comes back, and no row leaves the result empty. copy() marks
// the row damaged if its length is not recordSize().
std::optional<Row> ServerTable::fetch(Position position) {
    std::optional<Row> row;
    visitRows("SELECT pos, key, data FROM " + name_ + " WHERE pos = $1" + (locking_ ? " FOR UPDATE" : ""),
              {ServerParam::integer(position)}, [&](const RowView& view) {
                  copy(view, row.emplace());
                  return true;
              });
    return row;
}

// The whole result is fetched before the first visit. A stop only leaves the remaining rows
// unvisited, and rows counts the one that stopped.
Visited ServerTable::visitRows(const std::string& sql, std::initializer_list<ServerParam> params,
                               const RowVisit& visit) {
    const ServerResult result = connection_.run(sql, params);
    Visited visited;
    for (int row = 0; row < result.rows(); ++row) {
        ++visited.rows;
        if (!visit({result.integer(row, 0), result.integer(row, 1), result.bytes(row, 2), result.size(row, 2)})) {
            visited.stopped = true;
            break;
        }
    }
    return visited;
}

// One index range: the server compares (key, position) pairs against the
// index itself.
Visited ServerTable::visitKeys(KeyPoint from, Direction direction, int limit, bool sameKeyOnly,
                               const RowVisit& visit) {
    const bool forward = direction == Direction::Forward;
    const std::string beyond = sameKeyOnly ? (forward ? "key = $1 AND pos > $2" : "key = $1 AND pos < $2")
                                           : (forward ? "(key, pos) > ($1, $2)" : "(key, pos) < ($1, $2)");
    // key <> 0 repeats the partial index's condition so the index can serve the range, and it
    // keeps key-0 records out. ORDER BY runs in the comparison's direction so LIMIT takes the rows
    // nearest from: forward from (5, 12) it meets, for instance, (5, 13), (5, 20), then (6, 1).
    return visitRows("SELECT pos, key, data FROM " + name_ + " WHERE key <> 0 AND " + beyond +
                         (forward ? " ORDER BY key, pos" : " ORDER BY key DESC, pos DESC") + " LIMIT $3",
                     {ServerParam::integer(from.key), ServerParam::integer(from.position), ServerParam::integer(limit)},
                     visit);
}

Visited ServerTable::visitRecordOrder(Position after, int limit, const RowVisit& visit) {
    return visitRows("SELECT pos, key, data FROM " + name_ + " WHERE pos > $1 ORDER BY pos LIMIT $2",
                     {ServerParam::integer(after), ServerParam::integer(limit)}, visit);
}

std::optional<KeyBounds> ServerTable::keyBounds() {
    // On a table with no nonzero key the aggregates still give one row, of NULLs, which the isNull
    // check turns into no bounds.
    const ServerResult result = connection_.run("SELECT min(key), max(key) FROM " + name_ + " WHERE key <> 0");
    if (result.rows() == 0 || result.isNull(0, 0)) return std::nullopt;
    return KeyBounds{result.integer(0, 0), result.integer(0, 1)};
}

std::int64_t ServerTable::count() {
    const ServerResult result =
        connection_.run("SELECT record_count FROM kvendar_tables WHERE table_name = $1", {ServerParam::text(table_)});
    return result.rows() == 0 ? 0 : result.integer(0, 0);
}

// One statement sees one snapshot of both.
RecordCounts ServerTable::recordCounts() {
    const ServerResult result =
        connection_.run("SELECT (SELECT record_count FROM kvendar_tables WHERE table_name = $1), (SELECT count(*) FROM " +
                            name_ + ")",
                        {ServerParam::text(table_)});
    // With no row for the table in kvendar_tables the first subquery is NULL, reported as no kept
    // count.
    return {result.isNull(0, 0) ? std::nullopt : std::optional(result.integer(0, 0)), result.integer(0, 1)};
}

void ServerTable::update(Position position, std::int64_t key, const char* bytes) {
    connection_.run(
        "UPDATE " + name_ + " SET key = $1, data = $2 WHERE pos = $3",
        {ServerParam::integer(key), ServerParam::bytes(bytes, recordSize()), ServerParam::integer(position)});
}

void ServerTable::moveKey(Position position, std::int64_t key) {
    connection_.run("UPDATE " + name_ + " SET key = $1 WHERE pos = $2",
                    {ServerParam::integer(key), ServerParam::integer(position)});
}

void ServerTable::remove(Position position) {
    connection_.run("DELETE FROM " + name_ + " WHERE pos = $1", {ServerParam::integer(position)});
}

void ServerTable::removeKey(std::int64_t key) {
    connection_.run("DELETE FROM " + name_ + " WHERE key <> 0 AND key = $1", {ServerParam::integer(key)});
}

void ServerTable::removeAll() { connection_.exec("DELETE FROM " + name_); }

// except 0 matches no position, which hasKey relies on. With locking, FOR SHARE holds the record
// found against another station's delete or renumbering until the write ends.
bool ServerTable::otherHasKey(std::int64_t key, Position except) {
    const ServerResult result =
        connection_.run("SELECT 1 FROM " + name_ + " WHERE key <> 0 AND key = $1 AND pos <> $2 LIMIT 1" +
                            (locking_ ? " FOR SHARE" : ""),
                        {ServerParam::integer(key), ServerParam::integer(except)});
    return result.rows() > 0;
}

}  // namespace kv::store
