#pragma once
// The one system setting the program touches: whether windows are dragged
// whole ("full-window drag") or as an outline. The program switches it off
// while it runs and back on when it ends, if it was on.
#include <optional>

namespace kv::system {

class SystemSettings {
public:
    virtual ~SystemSettings() = default;
    // The setting as the system reports it (1 on, 0 off), or nullopt when it
    // cannot be read.
    virtual std::optional<long> readDragFullWindows() = 0;
    // Switches full-window drag on or off for the whole system; with
    // updateProfile the change is also written to the user's profile and
    // announced to every window. False when the system refused.
    virtual bool setDragFullWindows(bool on, bool updateProfile) = 0;
};

// This desktop has no such system-wide setting: the setting reads as unknown,
// so the program never switches anything, and a switch is refused.
class LinuxSystemSettings : public SystemSettings {
public:
    std::optional<long> readDragFullWindows() override;
    bool setDragFullWindows(bool on, bool updateProfile) override;
};

}  // namespace kv::system
