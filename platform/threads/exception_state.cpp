#include "platform/threads/exception_state.h"

#include <cxxabi.h>

namespace kv::threads {
namespace {

// The leading fields of the runtime's per-thread exception globals, laid out
// alike by libstdc++ and libc++abi.
struct RuntimeExceptionGlobals {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

}  // namespace

ExceptionState exchangeExceptionState(const ExceptionState& next) {
    auto* globals = reinterpret_cast<RuntimeExceptionGlobals*>(abi::__cxa_get_globals());
    ExceptionState previous{globals->caughtExceptions, globals->uncaughtExceptions};
    globals->caughtExceptions = next.caughtExceptions;
    globals->uncaughtExceptions = next.uncaughtExceptions;
    return previous;
}

}  // namespace kv::threads
