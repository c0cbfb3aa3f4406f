#include "platform/system/system_settings.h"
#include "tests/support/fake_system_settings.h"

#include <gtest/gtest.h>

namespace kv::system {
namespace {

TEST(LinuxSystemSettings, TheSettingReadsAsUnknownAndIsNeverSwitched) {
    LinuxSystemSettings settings;
    EXPECT_EQ(settings.readDragFullWindows(), std::nullopt);
    EXPECT_FALSE(settings.setDragFullWindows(false, true));
}

TEST(FakeSystemSettings, RecordsEveryCallInOrderAndFollowsTheSwitches) {
    using Kind = FakeSystemSettings::Call::Kind;
    FakeSystemSettings settings(1);
    EXPECT_EQ(settings.readDragFullWindows(), 1);
    EXPECT_TRUE(settings.setDragFullWindows(false, true));
    EXPECT_EQ(settings.dragFullWindows(), 0);
    EXPECT_TRUE(settings.setDragFullWindows(true, false));
    EXPECT_EQ(settings.calls(), (std::vector<FakeSystemSettings::Call>{
                                    {Kind::Read}, {Kind::Set, false, true}, {Kind::Set, true, false}}));
    EXPECT_EQ(settings.dragFullWindows(), 1);
}

}  // namespace
}  // namespace kv::system
