#include "app/data_folder.h"

#include "platform/errors/message_presenter.h"
#include "platform/ini/ini_class.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kv {
namespace {

// Folder= from the user's home folder, "~" and "~/..." included.
QString fromHome(const QString& folder) {
    const QDir home = QDir::home();
    if (folder == QLatin1String("~")) return home.absolutePath();
    if (folder.startsWith(QLatin1String("~/"))) return QDir::cleanPath(home.absoluteFilePath(folder.mid(2)));
    return QDir::cleanPath(home.absoluteFilePath(folder));
}

// Why folder cannot hold the data files; empty when it can (made if missing).
QString whyUnusable(const QString& folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) return QStringLiteral("it is a file, not a folder");
    if (!info.exists() && !QDir().mkpath(folder)) return QStringLiteral("it cannot be made");
    if (!QDir::setCurrent(folder)) return QStringLiteral("it cannot be opened");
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
    const QString folder = dataFolderFor(from, settings.fetch(kStoreSection, kFolderKey));
    if (folder.isEmpty()) return true;
    const QString reason = whyUnusable(folder);
    if (reason.isEmpty()) return true;
    tellUnusable(folder, reason, settings.filePath());
    return false;
}

}  // namespace kv
