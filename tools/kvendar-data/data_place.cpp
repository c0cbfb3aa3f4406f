#include "tools/kvendar-data/data_place.h"

#include "data/table_layouts.h"

#include <QFileInfo>

namespace kv::datatool {

using store::Opening;

std::vector<store::TableSpec> officeTables() {
    std::vector<store::TableSpec> tables;
    for (const RecordLayout* layout : {&forma1Layout(), &animLayout()})
        tables.push_back({layout->tableName(), layout->size()});
    return tables;
}

DataPlace::DataPlace(const QString& name, Role role)
    : name_(name), role_(role), server_(store::namesServer(name)), store_(store::openStore(name)) {
    if (server_) return;
    const QFileInfo folder(name);
    if (!folder.exists()) fail(QStringLiteral("no such folder"));
    if (!folder.isDir()) fail(QStringLiteral("not a folder"));
    folder_ = folder.canonicalFilePath();
}

QString DataPlace::title() const {
    const QString side = role_ == Role::Source ? QStringLiteral("source") : QStringLiteral("target");
    return server_ ? side + QStringLiteral(" server") : side + QStringLiteral(" folder ") + name_;
}

bool DataPlace::sameFolder(const DataPlace& other) const {
    return !server_ && !other.server_ && folder_ == other.folder_;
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
        case Opening::State::RefusedBusy:
            fail(QStringLiteral("%1 is locked by another program (%2)").arg(spec.name, opening.reason));
        case Opening::State::RefusedWrite:
            fail(QStringLiteral("%1 cannot be written: %2").arg(spec.name, opening.reason));
        case Opening::State::Failed:
            break;
    }
    fail(QStringLiteral("%1 cannot be opened: %2").arg(spec.name, opening.reason));
}

std::vector<DataPlace::ReadTable> DataPlace::openTablesToRead() const {
    std::vector<ReadTable> tables;
    bool any = false;
    for (const store::TableSpec& spec : officeTables()) {
        tables.push_back({spec, open(spec, store::Access::ReadOnly)});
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
    if (opening.state != Opening::State::Opened)
        fail(QStringLiteral("%1 cannot be opened: %2").arg(spec.name, opening.reason));
    return std::move(opening.table);
}

}  // namespace kv::datatool
