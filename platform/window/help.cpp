#include "platform/window/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace kv::window {
namespace {

HelpHandler& handler() {
    static HelpHandler instance;
    return instance;
}

QString findDocument(const QString& fileName) {
    const QStringList places{QCoreApplication::applicationDirPath(), QDir::currentPath()};
    for (const QString& place : places) {
        const QFileInfo candidate(QDir(place), fileName);
        if (candidate.isFile()) return candidate.absoluteFilePath();
    }
    return QString();
}

void tellMissing(const QString& fileName) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Help"),
                                QStringLiteral("The help file %1 could not be found.").arg(fileName),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

void setHelpHandler(HelpHandler h) { handler() = std::move(h); }

void HELP(const QString& keyword) {
    if (handler()) handler()(keyword);
}

HelpHandler helpFileHandler(const QString& fileName) {
    return [fileName](const QString& keyword) {
        const QString path = findDocument(fileName);
        if (path.isEmpty()) {
            tellMissing(fileName);
            return;
        }
        QUrl url = QUrl::fromLocalFile(path);
        if (!keyword.isEmpty()) url.setFragment(keyword);
        QDesktopServices::openUrl(url);
    };
}

}  // namespace kv::window
