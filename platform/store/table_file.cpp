/*
 * Keeps one table in an SQLite schema of the given connection. The schema holds a records table
 * whose pos is the position, a partial index on key, a one-row kvendar_file naming the table and
 * its record size, and the kept-count parts of kept_count.h. check() reads the schema's stored
 * definitions, refuses a file of another table or size, and tells an empty schema, a damaged key
 * and a kept count apart; create(), rebuildKey() and keepCount() answer those cases. count() and
 * recordCounts() read the kept count only once countKept_ is set.
 */
#include "platform/store/table_file.h"

#include "platform/store/kept_count.h"
#include "platform/store/transaction.h"

namespace kv::store {

namespace {

// The schema as created; check() compares the stored definitions with these
// texts, so a file whose tables or key differ is noticed.
constexpr const char* kFileTable = "CREATE TABLE kvendar_file(table_name TEXT NOT NULL, record_size INTEGER NOT NULL)";
// AUTOINCREMENT keeps SQLite from giving a deleted record's position, even the last one, to a new
// record.
constexpr const char* kRecordTable =
    "CREATE TABLE records(pos INTEGER PRIMARY KEY AUTOINCREMENT, key INTEGER NOT NULL, data BLOB NOT NULL)";
// Each key-order statement repeats key <> 0 so SQLite can use this partial index.
constexpr const char* kKeyIndex = "CREATE INDEX records_key ON records(key) WHERE key <> 0";

}  // namespace

// The definition with the schema before the new object's name (after
// "CREATE TABLE ", "CREATE INDEX " or "CREATE TRIGGER "); SQLite stores it
// without.
std::string TableFile::inSchema(const std::string& definition) const {
    // The search starts past "CREATE " (7 characters), so the space found ends the second word: in
    // "CREATE INDEX records_key ON ..." schema_ goes right before records_key.
    return std::string(definition).insert(definition.find(' ', 7) + 1, schema_);
}

// Every part of the kept count made anew, the count taken from the records.
std::string TableFile::countDefinitions() const {
    std::string sql;
    // Every part is dropped before any is made, so a file holding some parts, or parts that
    // differ, is rebuilt whole; IF EXISTS covers a file holding none.
    for (const KeptCountPart& part : keptCountParts())
        sql += "DROP " + part.kind + " IF EXISTS " + schema_ + part.name + "; ";
    for (const KeptCountPart& part : keptCountParts()) sql += inSchema(part.definition) + "; ";
    // The count starts at the records present, and the due table gets one row of 0; check() wants
    // exactly one row in each before it takes the count as kept.
    return sql + "INSERT INTO " + schema_ + kKeptCountTable + " SELECT count(*) FROM " + schema_ +
           "records; INSERT INTO " + schema_ + kCountDueTable + " VALUES(0)";
}

// schema_ is the name quoted with a dot after it: main becomes "main". so that it can go right
// before an object's name.
TableFile::TableFile(Database& db, const std::string& schema, const QString& table, int recordSize)
    : Table(recordSize), db_(db), schema_('"' + schema + "\"."), table_(table) {}

TableFile::State TableFile::check() {
    const std::string definitions = "SELECT name, sql FROM " + schema_ + "sqlite_schema";
    Query query(db_, definitions);
    bool any = false, fileTable = false, recordTable = false, key = false, countTable = false;
    std::size_t countParts = 0;
    while (query.next()) {
        any = true;
        const std::string name = query.text(0).toStdString();
        const std::string sql = query.text(1).toStdString();
        if (name == "kvendar_file") fileTable = sql == kFileTable;
        if (name == "records") recordTable = sql == kRecordTable;
        if (name == "records_key") key = sql == kKeyIndex;
        for (const KeptCountPart& part : keptCountParts())
            if (name == part.name && sql == part.definition) {
                ++countParts;
                countTable = countTable || name == kKeptCountTable;
            }
    }
    if (!any) return State::Empty;
    if (!fileTable || !recordTable) throw StoreError("the file is not a data file of this program");

    Query identity(db_, "SELECT table_name, record_size FROM " + schema_ + "kvendar_file");
    if (!identity.next()) throw StoreError("the file is not a data file of this program");
    if (identity.text(0) != table_)
        throw StoreError(QString("the file holds the table %1, not %2").arg(identity.text(0), table_));
    if (identity.integer(1) != recordSize())
        throw StoreError(QString("the file holds records of %1 bytes, not %2").arg(identity.integer(1)).arg(recordSize()));
    // countKept_ needs the count table as defined, with exactly one row; counted_ also needs every
    // part unchanged and one row in the due table.
    countKept_ = countTable && rowsOf(kKeptCountTable) == 1;
    counted_ = countParts == keptCountParts().size() && countKept_ && rowsOf(kCountDueTable) == 1;
    // A missing or altered key index still opens the table, as KeyInvalid, so that it can be
    // rebuilt.
    return key ? State::Ours : State::KeyInvalid;
}

std::int64_t TableFile::rowsOf(const char* table) {
    Query query(db_, "SELECT count(*) FROM " + schema_ + table);
    query.next();
    return query.integer(0);
}

void TableFile::create() {
    Transaction transaction(db_);
    Query objects(db_, "SELECT count(*) FROM " + schema_ + "sqlite_schema");
    objects.next();
    // Only a schema holding no object at all is made; one that already holds objects, such as one
    // another station made, is left for check() to judge.
    if (objects.integer(0) == 0) {
        db_.exec(inSchema(kFileTable) + ";" + inSchema(kRecordTable) + ";" + inSchema(kKeyIndex) + ";" +
                 countDefinitions());
        Query identity(db_, "INSERT INTO " + schema_ + "kvendar_file VALUES(?1, ?2)");
        identity.bindText(1, table_).bind(2, recordSize()).run();
        counted_ = countKept_ = true;
    }
    transaction.commit();
}

// A file made before the count was kept, or whose count a tool damaged or
// set wrong, is counted once and keeps its count from then on.
void TableFile::keepCount() {
    Transaction transaction(db_);
    db_.exec(countDefinitions());
    transaction.commit();
    // Set after commit(): if anything before it throws, the flags keep their old values.
    counted_ = countKept_ = true;
}

void TableFile::rebuildKey() {
    db_.exec("DROP INDEX IF EXISTS " + schema_ + "records_key; " + inSchema(kKeyIndex));
}

Position TableFile::insert(std::int64_t key, const char* bytes) {
    Query query(db_, "INSERT INTO " + schema_ + "records(key, data) VALUES(?1, ?2)");
    query.bind(1, key).bindBytes(2, bytes, recordSize()).run();
    // pos, an INTEGER PRIMARY KEY, is the rowid SQLite just assigned.
    return db_.lastInsertPosition();
}

void TableFile::restoreRows(const std::vector<Row>& rows) {
    // With AUTOINCREMENT, SQLite moves its sequence past any larger pos inserted here, so later
    // inserts get positions beyond these rows.
    for (const Row& row : rows) {
        Query query(db_, "INSERT INTO " + schema_ + "records(pos, key, data) VALUES(?1, ?2, ?3)");
        query.bind(1, row.position).bind(2, row.key).bindBytes(3, row.bytes.constData(), int(row.bytes.size())).run();
    }
}

std::optional<Row> TableFile::fetch(Position position) {
    std::optional<Row> row;
    visitRows("SELECT pos, key, data FROM " + schema_ + "records WHERE pos = ?1", {position}, [&](const RowView& view) {
        copy(view, row.emplace());
        return true;
    });
    return row;
}

Visited TableFile::visitRows(std::string_view sql, std::initializer_list<std::int64_t> values,
                                        const RowVisit& visit) {
    // The values bind in order to ?1, ?2, ...; the visit is called on the query's current row,
    // before next() moves on.
    Query query(db_, sql);
    int index = 0;
    for (std::int64_t value : values) query.bind(++index, value);
    Visited visited;
    while (query.next()) {
        ++visited.rows;
        if (!visit({query.integer(0), query.integer(1), query.blob(2), query.blobSize(2)})) {
            visited.stopped = true;
            break;
        }
    }
    return visited;
}

// Two index seeks rather than one row-value comparison: the rest of the
// records with the same key, then those with the following keys. SQLite
// would walk every record of the key before the point again for a
// comparison on (key, position), which a list of 10,000 animals of one
// certificate pays for on every page.
Visited TableFile::visitKeys(KeyPoint from, Direction direction, int limit, bool sameKeyOnly, const RowVisit& visit) {
    const bool forward = direction == Direction::Forward;
    const std::string base = "SELECT pos, key, data FROM " + schema_ + "records WHERE key <> 0 AND ";
    // Within from's key only pos orders the rows; from.position may be a numeric_limits extreme,
    // which compares as any integer does.
    Visited visited = visitRows(base + (forward ? "key = ?1 AND pos > ?2 ORDER BY pos LIMIT ?3"
                                                : "key = ?1 AND pos < ?2 ORDER BY pos DESC LIMIT ?3"),
                                {from.key, from.position, limit}, visit);
    // The second seek is skipped when only from's key is wanted, when the visit stopped, or when
    // the first seek filled the limit. With limit 50 and 30 rows left in key 5, the second seek
    // asks for 20 rows of keys beyond 5.
    if (sameKeyOnly || visited.stopped || visited.rows == limit) return visited;
    const Visited more = visitRows(base + (forward ? "key > ?1 ORDER BY key, pos LIMIT ?2"
                                                   : "key < ?1 ORDER BY key DESC, pos DESC LIMIT ?2"),
                                   {from.key, limit - visited.rows}, visit);
    // stopped comes from the second seek, since the first did not stop or it would have returned.
    return {visited.rows + more.rows, more.stopped};
}

Visited TableFile::visitRecordOrder(Position after, int limit, const RowVisit& visit) {
    return visitRows("SELECT pos, key, data FROM " + schema_ + "records WHERE pos > ?1 ORDER BY pos LIMIT ?2",
                     {after, limit}, visit);
}

std::optional<KeyBounds> TableFile::keyBounds() {
    // Each ORDER BY ... LIMIT 1 reads one end of the partial index; with no low there is no
    // nonzero key, so the high query is skipped.
    const std::string select = "SELECT key FROM " + schema_ + "records WHERE key <> 0 ORDER BY key ";
    Query low(db_, select + "LIMIT 1");
    if (!low.next()) return std::nullopt;
    Query high(db_, select + "DESC LIMIT 1");
    high.next();
    return KeyBounds{low.integer(0), high.integer(0)};
}

std::int64_t TableFile::count() {
    // With the count kept, its one row answers; otherwise every record is counted, key 0 included.
    Query query(db_, countKept_ ? "SELECT n FROM " + schema_ + kKeptCountTable
                              : "SELECT count(*) FROM " + schema_ + "records");
    query.next();
    return query.integer(0);
}

// One statement, so that no write comes between the two.
RecordCounts TableFile::recordCounts() {
    const std::string held = "(SELECT count(*) FROM " + schema_ + "records)";
    Query query(db_, countKept_ ? "SELECT (SELECT n FROM " + schema_ + kKeptCountTable + "), " + held
                                : "SELECT NULL, " + held);
    query.next();
    return {countKept_ ? std::optional(query.integer(0)) : std::nullopt, query.integer(1)};
}

void TableFile::update(Position position, std::int64_t key, const char* bytes) {
    Query query(db_, "UPDATE " + schema_ + "records SET key = ?1, data = ?2 WHERE pos = ?3");
    query.bind(1, key).bindBytes(2, bytes, recordSize()).bind(3, position).run();
}

void TableFile::moveKey(Position position, std::int64_t key) {
    Query query(db_, "UPDATE " + schema_ + "records SET key = ?1 WHERE pos = ?2");
    query.bind(1, key).bind(2, position).run();
}

void TableFile::remove(Position position) {
    Query query(db_, "DELETE FROM " + schema_ + "records WHERE pos = ?1");
    query.bind(1, position).run();
}

void TableFile::removeKey(std::int64_t key) {
    Query query(db_, "DELETE FROM " + schema_ + "records WHERE key <> 0 AND key = ?1");
    query.bind(1, key).run();
}

void TableFile::removeAll() { db_.exec("DELETE FROM " + schema_ + "records"); }

bool TableFile::otherHasKey(std::int64_t key, Position except) {
    // except 0 matches no record, as AUTOINCREMENT positions start at 1, so hasKey finds any
    // record of the key.
    Query query(db_, "SELECT 1 FROM " + schema_ + "records WHERE key <> 0 AND key = ?1 AND pos <> ?2 LIMIT 1");
    query.bind(1, key).bind(2, except);
    return query.next();
}

}  // namespace kv::store
