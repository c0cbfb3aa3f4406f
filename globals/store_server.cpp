/*
 * Reads [Store] Server through a local INI object. Only a value that is not blank after trimming
 * replaces the program's store with a server store.
 */
#include "globals/store_server.h"

#include "platform/ini/ini_class.h"
#include "platform/store/store.h"

namespace kv {

QString storeServer(const QString& fileName) {
    ini::INICLASS file;
    file.INIT(fileName);
    return file.fetch(kStoreSection, QStringLiteral("Server")).value_or(QString()).trimmed();
}

void chooseStore(const QString& fileName) {
    const QString server = storeServer(fileName);
    if (!server.isEmpty()) store::setProgramStore(store::openServerStore(server));
}

}  // namespace kv
