/*
 * Linux stubs: the setting never reads, and every switch reports refusal.
 */
#include "platform/system/system_settings.h"

namespace kv::system {

std::optional<long> LinuxSystemSettings::readDragFullWindows() { return std::nullopt; }

bool LinuxSystemSettings::setDragFullWindows(bool, bool) { return false; }

}  // namespace kv::system
