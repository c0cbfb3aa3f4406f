#pragma once
// The C++ runtime keeps the exceptions being handled (the ones inside a catch
// block) in one list per OS thread. Fibers share that OS thread, so a fiber
// that waits inside a catch block would see its list tangled with another
// fiber's. The scheduler swaps the list in and out with each fiber instead.

namespace kv::threads {

struct ExceptionState {
    void* caughtExceptions = nullptr;  // owned by the C++ runtime
    unsigned int uncaughtExceptions = 0;
};

// Installs next as the running code's exception state and returns the one it
// replaces.
ExceptionState exchangeExceptionState(const ExceptionState& next);

}  // namespace kv::threads
