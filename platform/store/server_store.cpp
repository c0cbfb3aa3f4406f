/*
 * Keeps the program's tables on a PostgreSQL server. create() makes, in one transaction under an
 * advisory lock, the shared schema and then a table of server-numbered rows, each with a bigint
 * key and a bytea record, plus its key index and the triggers that keep its count in
 * kvendar_tables. open() gives each table its own connection and checks, in one query, the schema
 * version, record size, write rights, read-only state and key index before handing over an
 * OpenServerTable that owns that connection. A write goes through ServerWrite, which reaches the
 * writing table and every joined table over the writing table's connection, so one transaction
 * covers them all.
 */
#include "platform/store/server_store.h"

#include <QRegularExpression>
#include <optional>
#include <stdexcept>

namespace kv::store {
namespace {

// What every table shares: the schema's version, the tables' names, record
// sizes and counts, and the trigger function that keeps the counts.
const std::string kSharedSchema = R"(
CREATE TABLE IF NOT EXISTS kvendar_schema(version integer NOT NULL);
CREATE TABLE IF NOT EXISTS kvendar_tables(
    table_name text PRIMARY KEY, record_size integer NOT NULL, record_count bigint NOT NULL);
CREATE OR REPLACE FUNCTION kvendar_count() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE n bigint;
BEGIN
    IF TG_OP = 'TRUNCATE' THEN
        UPDATE kvendar_tables SET record_count = 0 WHERE table_name = TG_ARGV[0];
        RETURN NULL;
    END IF;
    SELECT count(*) INTO n FROM changed;
    IF n > 0 THEN
        UPDATE kvendar_tables SET record_count = record_count + CASE TG_OP WHEN 'INSERT' THEN n ELSE -n END
         WHERE table_name = TG_ARGV[0];
    END IF;
    RETURN NULL;
END $$;
)";

// Two stations making the schema at once wait for each other on this lock.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7406319)";

// A partial index: rows with key 0 are left out, and pos after key keeps rows with equal keys in
// position order.
std::string keyIndex(const std::string& name) {
    return "CREATE INDEX " + name + "_key ON " + name + "(key, pos) WHERE key <> 0";
}

// One table, its key, the triggers that keep its count, and its line in
// kvendar_tables. The names are the program's own: no quoting needed.
std::string tableSchema(const TableSpec& spec) {
    const std::string name = serverTableName(spec.name);
    const std::string table = spec.name.toStdString();
    // pos is numbered by the server and never given by the program; key and data may not be null.
    std::string sql =
        "CREATE TABLE " + name +
        "(pos bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, key bigint NOT NULL, data bytea NOT NULL);" +
        keyIndex(name) + ";";
    // Each statement-level trigger sees the rows it touched as the transition table changed, and
    // kvendar_count adds or takes away their number: an INSERT of 5 rows adds 5, a DELETE of 3
    // takes away 3.
    for (const char* event : {"INSERT", "DELETE"})
        sql += "CREATE TRIGGER " + name + "_" + (std::string(event) == "INSERT" ? "added" : "removed") + " AFTER " +
               event + " ON " + name + " REFERENCING " + (std::string(event) == "INSERT" ? "NEW" : "OLD") +
               " TABLE AS changed FOR EACH STATEMENT EXECUTE FUNCTION kvendar_count('" + table + "');";
    // TRUNCATE has no transition table, so its trigger sets the count to 0.
    sql += "CREATE TRIGGER " + name + "_emptied AFTER TRUNCATE ON " + name +
           " FOR EACH STATEMENT EXECUTE FUNCTION kvendar_count('" + table + "');";
    // The program's name goes into the SQL between quotes, which requireOwnName's rule allows; the
    // count starts at 0 for the new, empty table.
    sql += "INSERT INTO kvendar_tables VALUES('" + table + "', " + std::to_string(spec.recordSize) + ", 0);";
    return sql;
}

// A name must start with a letter and hold only letters, digits and underscores, so "Orders_2"
// passes while "2x" or "a-b" throws logic_error, as a fault of the program rather than of the
// user.
void requireOwnName(const TableSpec& spec) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    if (!plain.match(spec.name).hasMatch()) throw std::logic_error("a table's name is a plain word");
}

// Rolls back unless committed.
class ServerTransaction {
public:
    // BEGIN is sent on construction; the destructor's rollback does nothing once commit() has
    // ended the transaction, and rolls back when the scope is left early or by an exception.
    explicit ServerTransaction(ServerConnection& connection) : connection_(connection) { connection_.begin(); }
    ~ServerTransaction() { connection_.rollback(); }
    void commit() { connection_.commit(); }

private:
    ServerConnection& connection_;
};

// A write on the writing table's connection; the joined tables are reached
// through it too, in the same transaction.
class ServerWrite : public WriteScope {
public:
    // Every ServerTable here uses own's connection, whatever table it stands for; a joined table
    // from another kind of store is refused with logic_error. The transaction begins only after
    // all tables are built.
    ServerWrite(OpenServerTable& own, const std::vector<JoinedTable>& joined, bool transaction)
        : own_(own.connection(), own.spec().name, own.spec().recordSize, transaction) {
        for (const JoinedTable& other : joined) {
            const auto* table = dynamic_cast<const OpenServerTable*>(other.table);
            if (!table) throw std::logic_error("a write joins tables of one store");
            tables_.push_back(std::make_unique<ServerTable>(own.connection(), table->spec().name,
                                                            table->spec().recordSize, transaction));
        }
        if (transaction) transaction_.emplace(own.connection());
    }

    Table& own() override { return own_; }
    // index follows the order of the joined vector; at() throws out_of_range past its end.
    Table& joined(std::size_t index) override { return *tables_.at(index); }
    // Without a transaction each table write stands alone, and there is nothing to commit.
    void commit() override {
        if (transaction_) transaction_->commit();
    }

private:
    ServerTable own_;
    std::vector<std::unique_ptr<ServerTable>> tables_;
    // Declared last so it is destroyed first: an uncommitted transaction rolls back before the
    // tables go.
    std::optional<ServerTransaction> transaction_;
};

// Only the KeyInvalid case hands a table back along with its refusal.
Opening refused(Opening::State state, const QString& reason, std::unique_ptr<OpenTable> table = nullptr) {
    Opening opening;
    opening.state = state;
    opening.reason = reason;
    opening.table = std::move(table);
    return opening;
}

}  // namespace

// A connection URI, or a string starting with a lowercase keyword and "=", names a server:
// "host=db dbname=stock" does, "/data/stock" does not.
bool namesServer(const QString& source) {
    static const QRegularExpression keyword(QStringLiteral("^\\s*[a-z_]+\\s*="));
    return source.startsWith(QLatin1String("postgresql://")) || source.startsWith(QLatin1String("postgres://")) ||
           keyword.match(source).hasMatch();
}

// The table used for reading runs without a transaction of its own.
OpenServerTable::OpenServerTable(std::unique_ptr<ServerConnection> connection, const TableSpec& spec)
    : connection_(std::move(connection)), spec_(spec), table_(*connection_, spec.name, spec.recordSize, false) {}

QString OpenServerTable::place() const {
    return QStringLiteral("%1, table %2")
        .arg(connection_->place(), QString::fromStdString(serverTableName(spec_.name)));
}

void OpenServerTable::rebuildKey() {
    const std::string name = serverTableName(spec_.name);
    // Drop and create go as one text; if either fails, exec throws.
    connection_->exec("DROP INDEX IF EXISTS " + name + "_key; " + keyIndex(name));
}

// The table locked against writes while it is counted, so that no record
// comes or goes unseen between the count and its line.
void OpenServerTable::repairCount() {
    const std::string name = serverTableName(spec_.name);
    ServerTransaction transaction(*connection_);
    // SHARE mode lets others read but blocks their inserts and deletes until the commit.
    connection_->exec("LOCK TABLE " + name + " IN SHARE MODE");
    connection_->run("UPDATE kvendar_tables SET record_count = (SELECT count(*) FROM " + name +
                         ") WHERE table_name = $1",
                     {ServerParam::text(spec_.name)});
    transaction.commit();
}

std::unique_ptr<WriteScope> OpenServerTable::beginWrite(const std::vector<JoinedTable>& joined, bool transaction) {
    return std::make_unique<ServerWrite>(*this, joined, transaction);
}

Opening ServerStore::open(const TableSpec& spec, Access access, int) {
    requireOwnName(spec);
    std::unique_ptr<ServerConnection> connection;
    try {
        // Each opened table gets its own connection; failing to connect is Failed, with its plain
        // reason.
        connection = std::make_unique<ServerConnection>(connectionString_);
    } catch (const StoreError& error) {
        return refused(Opening::State::Failed, error.text());
    }
    try {
        // Both shared tables must exist, or the database holds nothing of this program.
        const ServerResult made = connection->run(
            "SELECT to_regclass('kvendar_schema') IS NOT NULL AND to_regclass('kvendar_tables') IS NOT NULL");
        if (made.integer(0, 0) == 0)
            return refused(Opening::State::Missing, QStringLiteral("the database holds no tables of this program"));
        const std::string name = serverTableName(spec.name);
        // The columns, in order: the schema's version, the table's record size, whether the key
        // index exists and is valid, whether the user may insert, update and delete, and whether
        // the session is read-only. No row means kvendar_tables has no line for the table.
        const ServerResult found = connection->run(
            "SELECT (SELECT max(version) FROM kvendar_schema), t.record_size, "
            "coalesce((SELECT indisvalid FROM pg_index WHERE indexrelid = to_regclass($2)), false), "
            "has_table_privilege($3, 'INSERT') AND has_table_privilege($3, 'UPDATE') AND "
            "has_table_privilege($3, 'DELETE'), current_setting('transaction_read_only') = 'on' "
            "FROM kvendar_tables t WHERE t.table_name = $1",
            {ServerParam::text(spec.name), ServerParam::text(QString::fromStdString(name + "_key")),
             ServerParam::text(QString::fromStdString(name))});
        if (found.rows() == 0)
            return refused(Opening::State::Missing, QStringLiteral("the database has no table %1").arg(spec.name));
        // A stored size other than the one asked for fails whatever the access, e.g. 120 bytes
        // stored against 128 asked.
        if (found.integer(0, 1) != spec.recordSize)
            return refused(Opening::State::Failed,
                           QStringLiteral("the database holds records of %1 bytes in %2, not %3")
                               .arg(found.integer(0, 1))
                               .arg(spec.name)
                               .arg(spec.recordSize));
        // The version, read-only and privilege checks apply only to writing; reading works on a
        // newer schema and without write rights.
        if (access == Access::ReadWrite) {
            if (found.integer(0, 0) > kServerSchemaVersion)
                return refused(Opening::State::RefusedWrite,
                               QStringLiteral("the database is of a newer format than this program can write"));
            if (found.integer(0, 4) != 0)
                return refused(Opening::State::RefusedWrite, QStringLiteral("the server accepts no changes"));
            if (found.integer(0, 3) == 0)
                return refused(Opening::State::RefusedWrite,
                               QStringLiteral("the database user may not change the table"));
        }
        auto opened = std::make_unique<OpenServerTable>(std::move(connection), spec);
        // With the key index missing or invalid the table is still handed over, so rebuildKey can
        // make the index again.
        if (found.integer(0, 2) == 0)
            return refused(Opening::State::KeyInvalid, QStringLiteral("the key is missing or damaged"),
                           std::move(opened));
        Opening opening;
        opening.state = Opening::State::Opened;
        opening.table = std::move(opened);
        return opening;
    } catch (const StoreError& error) {
        // An error from another station's work is RefusedBusy; any other, including a lost
        // connection, is Failed.
        return refused(error.busy() ? Opening::State::RefusedBusy : Opening::State::Failed, error.text());
    }
}

// Calling create for a table that exists changes nothing: the shared objects use IF NOT EXISTS and
// OR REPLACE, the version is written only into an empty kvendar_schema, and the table is made only
// when kvendar_tables has no line for it. A throw anywhere leaves ServerTransaction to roll
// everything back.
void ServerStore::create(const TableSpec& spec) {
    requireOwnName(spec);
    ServerConnection connection(connectionString_);
    ServerTransaction transaction(connection);
    // The advisory lock lasts until this transaction commits or rolls back, so the checks below
    // run only once any other station's creation has finished.
    connection.exec(kSchemaLock);
    connection.exec(kSharedSchema);
    connection.run("INSERT INTO kvendar_schema SELECT $1 WHERE NOT EXISTS (SELECT 1 FROM kvendar_schema)",
                   {ServerParam::integer(kServerSchemaVersion)});
    const ServerResult found =
        connection.run("SELECT 1 FROM kvendar_tables WHERE table_name = $1", {ServerParam::text(spec.name)});
    if (found.rows() == 0) connection.exec(tableSchema(spec));
    transaction.commit();
}

}  // namespace kv::store
