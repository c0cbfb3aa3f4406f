/*
 * Resolves a command-line name to a store. An existing folder is held open by descriptor and its
 * store is reached through /proc/self/fd; any other name must be recognised by store::namesServer.
 * Each failure goes through fail, which throws ToolFailure headed by the side's title. Table
 * openings pass through open, which lets Opened, KeyInvalid and Missing through and ends the tool
 * on the rest; openTablesToRead, openToWrite and repairCount build on it.
 */
#include "tools/kvendar-data/data_place.h"

#include "data/table_layouts.h"
#include "tools/kvendar-data/file_identity.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::datatool {

using store::Opening;

std::vector<store::TableSpec> officeTables() {
    std::vector<store::TableSpec> tables;
    // The order of this list, FORMA1's layout then ANIM's, is the order in which tables are copied
    // and checked; each layout's size becomes the record size of its table.
    for (const RecordLayout* layout : {&forma1Layout(), &animLayout()})
        tables.push_back({layout->tableName(), layout->size()});
    return tables;
}

DataPlace::DataPlace(const QByteArray& name, Role role) : name_(QString::fromLocal8Bit(name)), role_(role) {
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder here.
    const bool found = ::stat(name.constData(), &status) == 0;
    if (found && S_ISDIR(status.st_mode)) {
        // O_PATH gives a descriptor that is used only to reach the folder by path, and O_CLOEXEC
        // keeps it out of child processes.
        folderDescriptor_ = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folderDescriptor_ < 0)
            fail(QStringLiteral("the folder cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        store_ = store::openStore(QStringLiteral("/proc/self/fd/%1").arg(folderDescriptor_));
        return;
    }
    server_ = store::namesServer(name_);
    // An existing name that is not a folder gives "not a folder"; a name that reaches nothing
    // gives "no such folder".
    if (!server_) fail(found ? QStringLiteral("not a folder") : QStringLiteral("no such folder"));
    store_ = store::openStore(name_);
}

DataPlace::~DataPlace() {
    if (folderDescriptor_ >= 0) ::close(folderDescriptor_);
}

QString DataPlace::title() const {
    const QString side = role_ == Role::Source ? QStringLiteral("source") : QStringLiteral("target");
    return server_ ? side + QStringLiteral(" server") : side + QStringLiteral(" folder ") + name_;
}

bool DataPlace::sameFolder(const DataPlace& other) const {
    // Servers never count as the same folder here; copy compares server tables by their place
    // instead.
    if (server_ || other.server_) return false;
    const std::optional<FileIdentity> folder = identityOf(folderDescriptor_);
    return folder && folder == identityOf(other.folderDescriptor_);
}

bool DataPlace::sameFile(const DataPlace& other, const store::TableSpec& spec) const {
    if (server_ || other.server_) return false;
    // Only the first file of each table is compared. If the file is missing on either side, its
    // identity is empty and the answer is false.
    const std::optional<FileIdentity> file = identityOf(QFile::encodeName(filesOf(spec).front()));
    return file && file == identityOf(QFile::encodeName(other.filesOf(spec).front()));
}

void DataPlace::fail(const QString& reason, ExitCode code) const {
    throw ToolFailure(code, title() + QStringLiteral(": ") + reason);
}

Opening DataPlace::open(const store::TableSpec& spec, store::Access access) const {
    Opening opening = store_->open(spec, access, store::kBusyLimitMs);
    switch (opening.state) {
        case Opening::State::Opened:
        case Opening::State::KeyInvalid:
        case Opening::State::Missing:
            return opening;
        // fail is [[noreturn]], so these cases do not fall through into the next one.
        case Opening::State::RefusedBusy:
            fail(QStringLiteral("%1 is locked by another program (%2)").arg(spec.name, opening.reason));
        case Opening::State::RefusedWrite:
            fail(QStringLiteral("%1 cannot be written: %2").arg(spec.name, opening.reason));
        case Opening::State::Failed:
            break;
    }
    // Reached only by Failed, which breaks out of the switch.
    fail(QStringLiteral("%1 cannot be opened: %2").arg(spec.name, opening.reason));
}

std::vector<DataPlace::ReadTable> DataPlace::openTablesToRead() const {
    std::vector<ReadTable> tables;
    bool any = false;
    for (const store::TableSpec& spec : officeTables()) {
        tables.push_back({spec, open(spec, store::Access::ReadOnly)});
        // A table counts as present when it has a table object, which includes KeyInvalid.
        any = any || tables.back().opening.table;
    }
    if (!any)
        fail(server_ ? QStringLiteral("the database holds no tables of the program")
                     : QStringLiteral("it holds no data files (FORMA1.sqlite, ANIM.sqlite)"));
    return tables;
}

std::unique_ptr<store::OpenTable> DataPlace::openToWrite(const store::TableSpec& spec) const {
    Opening opening = open(spec, store::Access::ReadWrite);
    try {
        // The steps run in order, so a table that was just created and then reopens with an
        // invalid key also gets its key rebuilt before the final check.
        if (opening.state == Opening::State::Missing) {
            store_->create(spec);
            opening = open(spec, store::Access::ReadWrite);
        }
        if (opening.state == Opening::State::KeyInvalid) {
            opening.table->rebuildKey();
            opening = open(spec, store::Access::ReadWrite);
        }
    } catch (const store::StoreError& error) {
        fail(QStringLiteral("%1 cannot be made: %2").arg(spec.name, error.text()));
    }
    // Any state other than Opened after these steps ends the tool.
    if (opening.state != Opening::State::Opened)
        fail(QStringLiteral("%1 cannot be opened: %2").arg(spec.name, opening.reason));
    return std::move(opening.table);
}

void DataPlace::rollBackUnfinished(const store::TableSpec& spec) const {
    // The Opening returned is dropped at once, so the table is closed straight after it was
    // opened.
    store_->open(spec, store::Access::ReadWrite, store::kBusyLimitMs);
}

std::int64_t DataPlace::repairCount(const store::TableSpec& spec) const {
    const store::Opening opening = open(spec, store::Access::ReadWrite);
    // A Missing table has no table object and ends the tool here.
    if (!opening.table) fail(QStringLiteral("%1 cannot be opened: %2").arg(spec.name, opening.reason));
    try {
        opening.table->repairCount();
        // The count is read after the repair, so it reflects the records actually held.
        return opening.table->table().recordCounts().held;
    } catch (const store::StoreError& error) {
        fail(QStringLiteral("the count of %1 cannot be set right: %2").arg(spec.name, error.text()));
    }
}

}  // namespace kv::datatool
