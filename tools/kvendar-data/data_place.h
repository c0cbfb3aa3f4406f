#pragma once
// One side of a copy or a check as the command line names it: a folder
// holding the data files (FORMA1.sqlite, ANIM.sqlite), or a database on a
// PostgreSQL server (a libpq connection string). A name that reaches an
// existing folder is that folder, whatever it looks like; only where there
// is none is it taken for a connection string. Every way it cannot be used
// ends the tool with the reason, naming the side.
#include "platform/store/store.h"
#include "tools/kvendar-data/tool_failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kv::datatool {

// The tables of an office, in the order the tool copies and checks them.
std::vector<store::TableSpec> officeTables();

class DataPlace {
public:
    enum class Role { Source, Target };

    // name: as the command line gave it. Ends the tool when it names
    // neither a folder nor a server.
    DataPlace(const QByteArray& name, Role role);
    ~DataPlace();
    DataPlace(const DataPlace&) = delete;
    DataPlace& operator=(const DataPlace&) = delete;

    // "source folder /srv/kvendar", "target server": the connection string
    // is never repeated, since it may hold a password.
    QString title() const;
    bool isServer() const { return server_; }
    // Both name the same folder, however it is written.
    bool sameFolder(const DataPlace& other) const;
    // Both folders hold the table in one file, however it is reached (a
    // link in one of them to the other's file).
    bool sameFile(const DataPlace& other, const store::TableSpec& spec) const;
    // The files of the machine that hold the table (none on a server).
    QStringList filesOf(const store::TableSpec& spec) const { return store_->filesOf(spec); }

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

    // Opens the table once with write access, where it can, and closes it:
    // a write left unfinished there is rolled back.
    void rollBackUnfinished(const store::TableSpec& spec) const;

    // A failure of this side: "<title>: <reason>".
    [[noreturn]] void fail(const QString& reason, ExitCode code = kFailed) const;

private:
    store::Opening open(const store::TableSpec& spec, store::Access access) const;

    QString name_;  // as given, for messages
    Role role_;
    bool server_ = false;
    // A folder is held open for the tool's run and reached through
    // /proc/self/fd: its name is the file system's bytes, which need not be
    // text, and it stays the folder it was whatever is renamed meanwhile.
    int folderDescriptor_ = -1;
    std::unique_ptr<store::Store> store_;
};

}  // namespace kv::datatool
