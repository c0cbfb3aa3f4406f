#pragma once
// One side of a copy or a check as the command line names it: a folder
// holding the data files (FORMA1.sqlite, ANIM.sqlite), or a database on a
// PostgreSQL server (a libpq connection string). Every way it cannot be
// used ends the tool with the reason, naming the side.
#include "platform/store/store.h"
#include "tools/kvendar-data/tool_failure.h"

#include <QString>
#include <memory>
#include <vector>

namespace kv::datatool {

// The tables of an office, in the order the tool copies and checks them.
std::vector<store::TableSpec> officeTables();

class DataPlace {
public:
    enum class Role { Source, Target };

    // Ends the tool when name is a folder that does not exist.
    DataPlace(const QString& name, Role role);

    // "source folder /srv/kvendar", "target server": the connection string
    // is never repeated, since it may hold a password.
    QString title() const;
    bool isServer() const { return server_; }
    // Both name the same folder, however it is written.
    bool sameFolder(const DataPlace& other) const;

    // Every table of the office opened for reading, in officeTables()
    // order: Opened, KeyInvalid (the table open, its key missing or
    // damaged) or Missing (no such table). Ends the tool when the place
    // holds none of them.
    struct ReadTable {
        store::TableSpec spec;
        store::Opening opening;
    };
    std::vector<ReadTable> openTablesToRead() const;
    // The table opened for writing, made where it is missing, its key
    // rebuilt where it is damaged.
    std::unique_ptr<store::OpenTable> openToWrite(const store::TableSpec& spec) const;
    // Sets the count of records kept beside the table to the records it
    // holds, and answers that count; ends the tool when the table cannot be
    // written.
    std::int64_t repairCount(const store::TableSpec& spec) const;

    // A failure of this side: "<title>: <reason>".
    [[noreturn]] void fail(const QString& reason, ExitCode code = kFailed) const;

private:
    store::Opening open(const store::TableSpec& spec, store::Access access) const;

    QString name_;  // as given
    Role role_;
    bool server_;
    QString folder_;  // absolute, with links resolved; a folder only
    std::unique_ptr<store::Store> store_;
};

}  // namespace kv::datatool
