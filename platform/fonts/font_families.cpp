#include "platform/fonts/font_families.h"

#include <array>
#include <utility>

namespace kv::fonts {
namespace {

// A Windows family and the face that stands in for it.
constexpr std::array<std::pair<const char*, const char*>, 3> kFaces{{
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
}};

// The code-page variants of a family, which name the same face.
constexpr std::array<const char*, 3> kVariants{"CYR", "CE", "Baltic"};

bool names(const QString& name, const char* family) {
    const QLatin1String base(family);
    if (!name.startsWith(base, Qt::CaseInsensitive)) return false;
    const QString rest = name.mid(base.size()).trimmed();
    if (rest.isEmpty()) return true;
    for (const char* variant : kVariants)
        if (rest.compare(QLatin1String(variant), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

QString familyFor(const QString& layoutName) {
    const QString name = layoutName.trimmed();
    for (const auto& [family, face] : kFaces)
        if (names(name, family)) return QLatin1String(face);
    return name;
}

}  // namespace kv::fonts
