/*
 * Keeps the one INI manager in an optional, so INIMGR stops the program through qFatal when it is
 * used before construction or after destruction.
 */
#include "globals/program_globals.h"

#include <QtGlobal>
#include <optional>

namespace kv {
namespace {
std::optional<ini::INICLASS> theIniManager;
}

ini::INICLASS& INIMGR() {
    if (!theIniManager) qFatal("The INI manager is used outside the process's life");
    return *theIniManager;
}

void constructINIMGR() { theIniManager.emplace(); }
void destroyINIMGR() { theIniManager.reset(); }

}  // namespace kv
