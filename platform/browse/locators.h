#pragma once
// What a list does with a typed key, and where its scroll thumb sits, for a
// list in the order of a whole-number key.
#include "platform/store/table.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kv::browse {

// Finds a record from the keys the user types on the list.
class LocatorClass {
public:
    virtual ~LocatorClass() = default;
    // A key pressed on the list (a key code with its modifier bits): the key
    // value to locate, the first record whose key is at least that; nullopt
    // when the key is not the locator's.
    virtual std::optional<std::int64_t> TAKEKEY(int keycode) = 0;
    // Forgets what was typed, once the highlight has moved some other way.
    virtual void RESET() {}
};

// The digits typed one after the other make the number searched for ("1",
// "12", "123"); Backspace takes the last one back.
class INCREMENTALLOCATORCLASS : public LocatorClass {
public:
    std::optional<std::int64_t> TAKEKEY(int keycode) override;
    void RESET() override { typed_.clear(); }
    const QString& typed() const { return typed_; }

private:
    QString typed_;  // digits only
};

// Each digit typed alone is the number searched for.
class STEPLOCATORCLASS : public LocatorClass {
public:
    std::optional<std::int64_t> TAKEKEY(int keycode) override;
};

// Places the scroll thumb by the highlighted record's key value between the
// lowest and highest key, and takes a thumb position back to a key value.
class STEPREALCLASS {
public:
    virtual ~STEPREALCLASS() = default;
    // 0 at the lowest key, 1 at the highest.
    virtual double thumbOf(std::int64_t key, const store::KeyBounds& bounds) const;
    virtual std::int64_t keyAt(double thumb, const store::KeyBounds& bounds) const;
};

// The digit a key code types, or nullopt: the digit keys and the keypad's,
// without Ctrl or Alt.
std::optional<int> digitOf(int keycode);

}  // namespace kv::browse
