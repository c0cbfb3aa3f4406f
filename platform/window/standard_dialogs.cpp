#include "platform/window/standard_dialogs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kv::window {
namespace {

const QLocale russian(QLocale::Russian, QLocale::Russia);

}  // namespace

QTranslator* installQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

void makeQtRussian() {
    // Only Qt's widgets read the default locale. The program writes and reads
    // its own values (the data files, Kvendar.INI, the printouts, its entries'
    // pictures) in fixed forms of its own, whatever the locale.
    QLocale::setDefault(russian);
    if (!installQtTranslation())
        qWarning("Qt's Russian translation (qtbase_ru.qm, from qt6-translations-l10n) is not installed: "
                 "Qt's dialogs speak English");
}

}  // namespace kv::window
