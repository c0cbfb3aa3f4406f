/*
 * Holds the out-of-line parts of LogicalThread: teardown of its per-thread objects and the fatal
 * report for a missing one.
 */
#include "platform/threads/logical_thread.h"

#include <QtGlobal>
#include <cstdlib>
#include <cxxabi.h>

namespace kv::threads {

LogicalThread::~LogicalThread() { releaseAll(); }

void LogicalThread::releaseAll() {
    while (!slots_.empty()) {
        // Moving the holder out before pop_back means the object dies only after its slot has left
        // the list.
        std::unique_ptr<HolderBase> dying = std::move(slots_.back().holder);
        slots_.pop_back();
    }
}

void LogicalThread::missingSlot(const char* typeName) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(typeName, nullptr, nullptr, &status), &std::free);
    qFatal("Logical thread %d asked for its per-thread object of type %s, which was never created",
           currentThread().number(), readable ? readable.get() : typeName);
}

}  // namespace kv::threads
