#pragma once
// AddressSanitizer keeps track of the stack the code runs on. Every switch
// from one fiber's stack to another's is announced to it, or it takes the
// frames of one stack for another's. In a build without the sanitizer these
// do nothing.
#include <cstddef>

namespace kv::threads {

// A stack: its lowest address and its size in bytes.
struct StackSpan {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

// Right before switching to the stack to. fakeStack receives the leaving
// fiber's own bookkeeping, to hand back to finishSwitch when it runs again;
// nullptr when the leaving fiber has ended for good.
void startSwitch(void** fakeStack, StackSpan to);

// First thing after a switch, on the stack switched to: fakeStack as
// startSwitch gave it when this fiber left (nullptr the first time it runs).
// Answers the stack that was left.
StackSpan finishSwitch(void* fakeStack);

}  // namespace kv::threads
