/*
 * Reads the six installation lines from the INI file at start and reports the ones that cannot be
 * kept. Each key is fetched from the Installation section. A value that setText refuses is
 * collected as KEY=value. After all six keys are read, the collected lines are logged and, when a
 * message presenter exists, shown to the user in one message.
 */
#include "globals/installation.h"

#include "globals/program_globals.h"
#include "platform/errors/message_presenter.h"

#include <QStringList>
#include <QtGlobal>
#include <array>
#include <utility>

namespace kv {
namespace {

// Names the lines left blank to the user, as the program starts.
void tellUnusable(const QString& path, const QStringList& lines) {
    // The warning is logged in every case, so the lines are recorded even when no presenter is
    // installed; without one, nothing else happens.
    qWarning("%s [%s]: left blank, a character cannot be kept: %s", qPrintable(path),
             qPrintable(kInstallationSection), qPrintable(lines.join(QStringLiteral("; "))));
    errors::MessagePresenter* presenter = errors::messagePresenter();
    if (!presenter) return;
    // The rejected lines are joined with '|', the same separator the message text uses after its
    // first sentence.
    presenter->show({QStringLiteral("Installation Settings"),
                     QStringLiteral("These lines of the section [%1] in %2 are left blank: the program cannot keep "
                                    "every character of theirs.|")
                             .arg(kInstallationSection, path) +
                         lines.join(QLatin1Char('|')),
                     errors::MessageIcon::Exclamation, errors::BUTTON_OK, errors::BUTTON_OK});
}

}  // namespace

void loadInstallation(const QString& fileName) {
    ini::INICLASS file;
    file.INIT(fileName);
    // Each key is paired with the variable it fills, so the loop treats all six the same way.
    const std::array<std::pair<const char*, text::FixedText<48>*>, 6> lines{{
        {"Z1", &Z1}, {"Z2", &Z2}, {"Z3", &Z3}, {"Z4", &Z4}, {"Z5", &Z5}, {"Z6", &Z6},
    }};
    QStringList unusable;
    for (const auto& [key, variable] : lines) {
        const std::optional<QString> value = file.fetch(kInstallationSection, QLatin1String(key));
        // A missing key gives no value and is not reported; only a value that setText refuses is
        // collected.
        if (value && !variable->setText(*value)) unusable << QLatin1String(key) + QLatin1Char('=') + *value;
    }
    // The path comes from the INI object, so the message names the file that was actually read.
    if (!unusable.isEmpty()) tellUnusable(file.filePath(), unusable);
}

}  // namespace kv
