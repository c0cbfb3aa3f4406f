#include "globals/installation.h"

#include "globals/program_globals.h"

#include <QtGlobal>
#include <array>
#include <utility>

namespace kv {

void loadInstallation(const QString& fileName) {
    ini::INICLASS file;
    file.INIT(fileName);
    const std::array<std::pair<const char*, text::FixedText<48>*>, 6> lines{{
        {"Z1", &Z1}, {"Z2", &Z2}, {"Z3", &Z3}, {"Z4", &Z4}, {"Z5", &Z5}, {"Z6", &Z6},
    }};
    for (const auto& [key, variable] : lines) {
        const std::optional<QString> value = file.fetch(kInstallationSection, QLatin1String(key));
        if (!value) continue;
        if (!variable->setText(*value))
            qWarning("Kvendar.INI [%s] %s holds a character the program cannot keep; ignored",
                     qPrintable(kInstallationSection), key);
    }
}

}  // namespace kv
