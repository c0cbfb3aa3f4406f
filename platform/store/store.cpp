/*
 * Picks the store a source names and keeps the one whose tables programStore() hands out, replaced
 * wholesale by setProgramStore.
 */
#include "platform/store/store.h"

#include "platform/store/file_store.h"
#include "platform/store/server_store.h"

#include <QFileInfo>

namespace kv::store {
namespace {

std::unique_ptr<Store>& installed() {
    // A function-local static, made on first use, so the default exists whenever it is first asked
    // for.
    static std::unique_ptr<Store> store = std::make_unique<FileStore>();
    return store;
}

}  // namespace

std::unique_ptr<Store> openStore(const QString& source) {
    if (!QFileInfo(source).isDir() && namesServer(source)) return openServerStore(source);
    return std::make_unique<FileStore>(source);
}

std::unique_ptr<Store> openServerStore(const QString& connectionString) {
    return std::make_unique<ServerStore>(connectionString);
}

Store& programStore() { return *installed(); }

void setProgramStore(std::unique_ptr<Store> store) { installed() = std::move(store); }

}  // namespace kv::store
