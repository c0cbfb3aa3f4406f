#include "app/data_folder.h"

#include "data/table_layouts.h"
#include "platform/errors/message_presenter.h"
#include "platform/ini/ini_class.h"
#include "platform/store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kv {
namespace {

// Folder= from the user's home folder, "~" and "~/..." included.
QString fromHome(const QString& folder) {
    const QDir home = QDir::home();
    if (folder == QLatin1String("~")) return home.absolutePath();
    if (folder.startsWith(QLatin1String("~/"))) return QDir::cleanPath(home.absoluteFilePath(folder.mid(2)));
    return QDir::cleanPath(home.absoluteFilePath(folder));
}

// A failure as the system names it, as a clause: "permission denied".
QString because(const char* failure, int error) {
    QString reason = QString::fromStdString(std::generic_category().message(error));
    if (!reason.isEmpty()) reason[0] = reason[0].toLower();
    return QStringLiteral("%1 (%2)").arg(QLatin1String(failure), reason);
}

// Why the current directory cannot take the data files; empty when it can.
// SQLite makes a missing data file, and a journal beside each at every
// write, in the folder. A folder that already holds both files but may not
// be written is left to the store, which opens them read-only and says so:
// an office may keep an archive on a read-only mount.
QString whyNotWritable() {
    const bool filesThere = QFileInfo::exists(store::dataFileName(forma1Layout().tableName())) &&
                            QFileInfo::exists(store::dataFileName(animLayout().tableName()));
    if (!filesThere && ::faccessat(AT_FDCWD, ".", W_OK, AT_EACCESS) != 0)
        return because("it cannot be written", errno);
    return QString();
}

// Why folder cannot be made the current directory; empty when it is (made
// if missing).
QString whyNotEntered(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) return QStringLiteral("it is a file, not a folder");
    const QByteArray path = QFile::encodeName(folder);
    std::error_code made;
    if (!info.exists() && !std::filesystem::create_directories(path.constData(), made) && made)
        return because("it cannot be made", made.value());
    if (::chdir(path.constData()) != 0) return because("it cannot be opened", errno);
    return QString();
}

void tellUnusable(const QString& folder, const QString& reason, const QString& settingsPath) {
    qWarning("data folder %s: %s", qPrintable(folder), qPrintable(reason));
    errors::MessagePresenter* presenter = errors::messagePresenter();
    if (!presenter) return;
    presenter->show({QStringLiteral("Data Folder"),
                     QStringLiteral("The data folder %1 cannot be used: %2.|Name another one with %3= in the "
                                    "section [%4] of %5. The program ends now.")
                         .arg(folder, reason, kFolderKey, kStoreSection, settingsPath),
                     errors::MessageIcon::Hand, errors::BUTTON_OK, errors::BUTTON_OK});
}

}  // namespace

StartedFrom startedFrom(const QStringList& arguments) {
    return arguments.mid(1).contains(kFromMenuOption) ? StartedFrom::Menu : StartedFrom::Terminal;
}

QString dataFolderFor(StartedFrom from, const std::optional<QString>& configured) {
    if (configured && !configured->trimmed().isEmpty()) return fromHome(configured->trimmed());
    if (from == StartedFrom::Terminal) return QString();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/kvendar");
}

bool enterDataFolder(const QString& settingsFile, StartedFrom from) {
    ini::INICLASS settings;
    settings.INIT(settingsFile);
    const QString configured = dataFolderFor(from, settings.fetch(kStoreSection, kFolderKey));
    QString reason = configured.isEmpty() ? QString() : whyNotEntered(configured);
    // With the tables on a database server no data file is made here.
    if (reason.isEmpty() && storeServer(settingsFile).isEmpty()) reason = whyNotWritable();
    if (reason.isEmpty()) return true;
    tellUnusable(configured.isEmpty() ? QDir::currentPath() : configured, reason, settings.filePath());
    return false;
}

}  // namespace kv
