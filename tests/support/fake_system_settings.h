#pragma once
// A stand-in for the system's settings in tests: answers reads with a chosen
// value and records every call, in order.
#include "platform/system/system_settings.h"

#include <vector>

namespace kv::system {

class FakeSystemSettings : public SystemSettings {
public:
    struct Call {
        enum class Kind { Read, Set };
        Kind kind;
        bool on = false;             // Set only
        bool updateProfile = false;  // Set only
        bool operator==(const Call&) const = default;
    };

    explicit FakeSystemSettings(std::optional<long> dragFullWindows) : dragFullWindows_(dragFullWindows) {}

    std::optional<long> readDragFullWindows() override {
        calls_.push_back({Call::Kind::Read});
        return dragFullWindows_;
    }
    bool setDragFullWindows(bool on, bool updateProfile) override {
        calls_.push_back({Call::Kind::Set, on, updateProfile});
        if (dragFullWindows_) dragFullWindows_ = on ? 1 : 0;
        return true;
    }

    // The setting as it stands now; nullopt for one that cannot be read.
    std::optional<long> dragFullWindows() const { return dragFullWindows_; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    std::optional<long> dragFullWindows_;
    std::vector<Call> calls_;
};

}  // namespace kv::system
