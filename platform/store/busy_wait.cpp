/*
 * Keeps one process-wide hook and sends every busy wait through it, sleeping the calling thread
 * when none is installed.
 */
#include "platform/store/busy_wait.h"

#include <chrono>
#include <thread>

namespace kv::store {

namespace {
BusyWait installedWait;
}  // namespace

void setBusyWait(BusyWait wait) { installedWait = std::move(wait); }

void busyWait(int milliseconds) {
    if (installedWait)
        installedWait(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kv::store
