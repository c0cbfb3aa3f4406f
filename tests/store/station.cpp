/*
 * Wires two toy tables so that parent changes cascade to children, and adds helpers that fill
 * record buffers, read tables in key order and write records without any relation check. Raw
 * SQLite helpers read and change a data file behind the store's back. LockHolder forks a process
 * that keeps a lock on a data file until the holder is destroyed. BusyWaitCounter replaces the
 * store's busy wait with a counter for as long as it lives.
 */
#include "tests/store/station.h"

#include "platform/store/busy_wait.h"
#include "platform/store/store.h"
#include "platform/text/packed_decimal.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::store::test {

namespace {

// Every table is created on first open, and it has one key, named "key", on the packed number
// field.
void setUp(FileManager& file, errors::ErrorClass& errors, const QString& table, char* record, int size,
           PackedField key) {
    file.INIT(table, errors);
    file.setName(table.toLower());
    file.setBuffer(record, size);
    file.setCreate(true);
    file.setLockRecoveryWait(10);
    file.ADDKEY(key, "key");
}

}  // namespace

Station::Station() {
    setUp(parentFile, errors, "PARENT", parentRecord.data(), kParentSize, kParentKey);
    setUp(childFile, errors, "CHILD", childRecord.data(), kChildSize, kChildKey);

    child.INIT(childFile, true);
    child.ADDRELATION(parent);
    parent.INIT(parentFile, true);
    // Only the parent relation gets the key link, so the parent key is matched to the child key
    // from the parent's side.
    parent.ADDRELATION(child, RelationMode::Cascade, RelationMode::Cascade);
    parent.ADDRELATIONLINK(kParentKey, kChildKey);
}

Station::~Station() {
    parent.KILL();
    child.KILL();
    parentFile.KILL();
    childFile.KILL();
}

// The tag fills the whole buffer first, and then the number overwrites the first width bytes; for
// example, setParent(5, 'A') leaves 4 packed bytes for 5 followed by 12 'A's, so the last byte is
// the tag.
void Station::setParent(std::int64_t number, char tag) {
    parentRecord.fill(tag);
    text::packDecimal(parentRecord.data(), kParentKey.width, number);
}

void Station::setChild(std::int64_t number, char tag) {
    childRecord.fill(tag);
    text::packDecimal(childRecord.data(), kChildKey.width, number);
}

// A position of 0 means the insert failed, and the tests check for that value.
Position Station::addParent(std::int64_t number, char tag) {
    setParent(number, tag);
    return parentFile.INSERT() == Outcome::Done ? parentFile.position() : 0;
}

Position Station::addChild(std::int64_t number, char tag) {
    setChild(number, tag);
    return childFile.INSERT() == Outcome::Done ? childFile.position() : 0;
}

// SAVE runs after the fetch, so the relation keeps the old number; only the buffer gets the new
// number, and nothing is written until parent.UPDATE.
void Station::renumberParent(Position position, std::int64_t number) {
    parentFile.fetchPosition(position);
    parent.SAVE();
    text::packDecimal(parentRecord.data(), kParentKey.width, number);
}

// Reads at most 1000 rows, forward from the start of the key order.
std::vector<std::pair<std::int64_t, char>> Station::keyOrder(FileManager& file) {
    std::vector<Row> rows;
    file.readKeyOrder(KeyPoint::start(), Direction::Forward, 1000, rows);
    std::vector<std::pair<std::int64_t, char>> result;
    for (const Row& row : rows) result.emplace_back(row.key, tagOf(row.bytes));
    return result;
}

char tagOf(const QByteArray& bytes) { return bytes.back(); }

// Inserts straight into the table object and skips the FileManager and the relations, so no parent
// is ever checked.
Position storeAsItIs(const QString& table, std::int64_t key, const QByteArray& record) {
    const TableSpec spec{table, int(record.size())};
    Opening opening = programStore().open(spec, Access::ReadWrite, kBusyLimitMs);
    if (opening.state == Opening::State::Missing) {
        programStore().create(spec);
        opening = programStore().open(spec, Access::ReadWrite, kBusyLimitMs);
    }
    // Any open that still gives no table, even after creation, is thrown as a StoreError carrying
    // the store's reason.
    if (!opening.table) throw StoreError(opening.reason);
    return opening.table->table().insert(key, record.constData());
}

namespace {

struct RawDb {
    // SQLITE_OPEN_CREATE means that naming a missing file creates an empty one.
    explicit RawDb(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~RawDb() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Every value is followed by a space and every row ends in a newline, so one row of two columns
// reads "9 3 \n".
int collect(void* out, int columns, char** values, char**) {
    auto* text = static_cast<QString*>(out);
    for (int i = 0; i < columns; ++i) *text += QString::fromUtf8(values[i] ? values[i] : "NULL") + ' ';
    *text += '\n';
    return 0;
}

// On success with no rows this returns ""; on failure it returns SQLite's error message in place
// of rows.
QString query(const QString& file, const QString& sql) {
    RawDb raw(file);
    QString text;
    char* error = nullptr;
    if (sqlite3_exec(raw.db, sql.toUtf8().constData(), collect, &text, &error) != SQLITE_OK) {
        text = QString::fromUtf8(error ? error : "error");
        sqlite3_free(error);
    }
    return text;
}

}  // namespace

QString dump(const QString& file) { return query(file, "SELECT pos, key, hex(data) FROM records ORDER BY pos"); }

QString rawExec(const QString& file, const QString& sql) { return query(file, sql); }

QString integrity(const QString& file) { return query(file, "PRAGMA integrity_check").trimmed(); }

// If either pipe cannot be made, pid_ stays -1, holding() is false and the destructor does
// nothing.
LockHolder::LockHolder(const QString& file, const char* sql) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        // The child must close its own copy of the release write end, or its read below would
        // never see end of file.
        close(release[1]);
        RawDb raw(file);
        const char answer = sqlite3_exec(raw.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(2);
        char ignored;
        // Blocks until the parent closes the write end, so the lock is held for exactly the
        // holder's lifetime.
        while (read(release[0], &ignored, 1) > 0) {
        }
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char answer = 'n';
    // Because the parent closed its own write end of ready, a child that dies before answering
    // makes the read return 0, and holding() is then false.
    holding_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
}

// Closing the write end ends the child's read loop, and waitpid reaps the child so that the lock
// is released before the destructor returns.
LockHolder::~LockHolder() {
    if (pid_ <= 0) return;
    close(release_);
    int status = 0;
    waitpid(pid_, &status, 0);
}

BusyWaitCounter::BusyWaitCounter() {
    setBusyWait([this](int milliseconds) { waitedMs += milliseconds; });
}

// An empty function puts the normal busy wait back.
BusyWaitCounter::~BusyWaitCounter() { setBusyWait({}); }

}  // namespace kv::store::test
