/*
 * Checks that on Linux the drag-full-windows setting reads as unknown and a request to switch it
 * reports failure.
 */
#include "platform/system/system_settings.h"

#include <gtest/gtest.h>

namespace kv::system {
namespace {

TEST(LinuxSystemSettings, TheSettingReadsAsUnknownAndIsNeverSwitched) {
    LinuxSystemSettings settings;
    EXPECT_EQ(settings.readDragFullWindows(), std::nullopt);
    EXPECT_FALSE(settings.setDragFullWindows(false, true));
}

}  // namespace
}  // namespace kv::system
