#pragma once
// Where the tables live, behind one interface whatever engine keeps them:
// the data files of a folder (SQLite, one file per table) or a database
// server (PostgreSQL, both tables in one database). The file managers open
// their tables through it, and so can a tool without windows.
//
//   std::unique_ptr<Store> store = openStore("/srv/office");   // or "host=... dbname=..."
//   Opening opening = store->open({"FORMA1", 3126}, Access::ReadWrite);
//   if (opening.state == Opening::State::Missing) store->create({"FORMA1", 3126});
//   Table& table = opening.table->table();                 // reads and single writes
//   auto write = opening.table->beginWrite({{animals, false}}, true);  // both tables, one transaction
//
// Each OpenTable holds a connection of its own, for one logical thread at a
// time. A store's waits for another station's lock or for the server go
// through the hooks of busy_wait.h and socket_wait.h, so that the other
// logical threads run meanwhile.
#include "platform/store/table.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kv::store {

// A table as the store names it: "FORMA1", "ANIM"; its records' size in bytes.
struct TableSpec {
    QString name;
    int recordSize = 0;
};

enum class Access { ReadWrite, ReadOnly };

class OpenTable;

// Another table of the same store taking part in a write.
struct JoinedTable {
    const OpenTable* table;  // not owned; open
    bool readOnly;           // it was opened read-only
};

// How long, in milliseconds, an ordinary statement waits for another
// connection's lock; a cascade's transaction waits as long to begin.
inline constexpr int kBusyLimitMs = 2000;

// A write over a table and others of the same store, in one transaction
// when asked for: nothing of it is kept unless commit() returns. Ends (and
// rolls back what is not committed) when destroyed.
class WriteScope {
public:
    virtual ~WriteScope() = default;
    virtual Table& own() = 0;
    // The table of joined[index].
    virtual Table& joined(std::size_t index) = 0;
    virtual void commit() = 0;
};

// A table opened on a connection of its own.
class OpenTable {
public:
    virtual ~OpenTable() = default;
    virtual Table& table() = 0;
    // Where the table lives, naming it apart from every other table of the
    // machine: a file's path, or the server, database and table.
    virtual QString place() const = 0;
    // Drops and builds the key again. Afterwards the table is opened anew.
    virtual void rebuildKey() = 0;
    // Sets the count of records the store keeps to the records the table
    // holds, in a transaction of its own; the records stay as they are.
    virtual void repairCount() = 0;
    // Begins a write on this table with the joined ones; with transaction
    // off, each statement is kept on its own. Throws StoreError when it
    // cannot begin (the write lock not to be had, the server gone).
    virtual std::unique_ptr<WriteScope> beginWrite(const std::vector<JoinedTable>& joined, bool transaction) = 0;
};

// What an attempt to open a table came to.
struct Opening {
    enum class State {
        Opened,
        Missing,       // no such table (yet): it may be created
        RefusedBusy,   // another program holds a lock on it
        RefusedWrite,  // it cannot be written: it may be opened read-only
        KeyInvalid,    // its key is missing or damaged: open, to be rebuilt
        Failed,
    };
    State state = State::Failed;
    QString reason;                    // for the user; empty when Opened
    std::unique_ptr<OpenTable> table;  // when Opened or KeyInvalid
};

class Store {
public:
    virtual ~Store() = default;
    // busyLimitMs: how long the attempt waits for another program's lock
    // before it counts as refused; the open table's statements then wait
    // kBusyLimitMs.
    virtual Opening open(const TableSpec& spec, Access access, int busyLimitMs) = 0;
    // Makes the table, empty, where it is missing; one that another station
    // made meanwhile is left as it is. Throws StoreError.
    virtual void create(const TableSpec& spec) = 0;
    // The files of this machine that hold the table, whether they exist or
    // not: its data file first, then those SQLite keeps beside it while it
    // writes the file. None for a server.
    virtual QStringList filesOf(const TableSpec&) const { return {}; }
};

// The store a source names: an existing folder is a folder holding the data
// files (FORMA1.sqlite, ANIM.sqlite), whatever its name; else a libpq
// connection string ("host=... dbname=...", "postgresql://...") names a
// server, and anything else a folder. The store connects only when a table
// is opened.
std::unique_ptr<Store> openStore(const QString& source);
// Whether a source names a server: a libpq connection string ("key=value
// ...") or URI ("postgresql://...", "postgres://...").
bool namesServer(const QString& source);
// The database server's store that connectionString names, whatever it
// looks like: a string libpq cannot read is named as the reason when a
// table is opened.
std::unique_ptr<Store> openServerStore(const QString& connectionString);

// The name of the data file that keeps a table in a folder: "FORMA1" is
// FORMA1.sqlite.
QString dataFileName(const QString& table);

// The store whose tables the program's file managers open; until another is
// set, the data files in the current directory (as it is at each opening).
Store& programStore();
void setProgramStore(std::unique_ptr<Store> store);

}  // namespace kv::store
