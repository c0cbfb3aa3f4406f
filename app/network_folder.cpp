/*
 * Warns the user when the data folder, the current directory at this point, lies on a network file
 * system while the tables are kept in local data files. Nothing is shown when Server= is named,
 * when the file system's type cannot be read or has no network name, or when no message presenter
 * is set. The INI file is opened only to name its path in the message.
 */
#include "app/network_folder.h"

#include "globals/store_server.h"
#include "platform/errors/message_presenter.h"
#include "platform/ini/ini_class.h"
#include "platform/system/file_system.h"

#include <QDir>

namespace kv {

void tellIfDataFolderIsOnNetwork(const QString& settingsFile) {
    // With a database server named, no data files are kept in this folder, so its file system does
    // not matter.
    if (!storeServer(settingsFile).isEmpty()) return;
    const QString folder = QDir::currentPath();
    const std::optional<system::FileSystemType> type = system::fileSystemTypeOf(folder);
    const QString network = type ? system::networkFileSystemName(*type) : QString();
    errors::MessagePresenter* presenter = errors::messagePresenter();
    if (network.isEmpty() || !presenter) return;
    ini::INICLASS settings;
    settings.INIT(settingsFile);
    presenter->show({QStringLiteral("Network Folder"),
                     QStringLiteral("The data files are kept in %1, on a network file system (%2).|Stations that "
                                    "share one register must not share data files there: their locks do not hold "
                                    "over the network, and the register can be damaged. Let them share a database "
                                    "server instead, named with Server= in the section [%3] of %4 on each station.")
                         .arg(QDir::toNativeSeparators(folder), network, kStoreSection, settings.filePath()),
                     errors::MessageIcon::Exclamation, errors::BUTTON_OK, errors::BUTTON_OK});
}

}  // namespace kv
