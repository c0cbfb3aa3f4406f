#pragma once
// How the record store waits while another connection or process holds a
// lock it needs. SQLite's busy handler calls the hook once per wait; the
// threads layer installs a hook that lets the other logical threads run
// meanwhile, so one locked file never freezes every window.
#include <functional>

namespace kv::store {

// One wait of the given length, in milliseconds.
using BusyWait = std::function<void(int milliseconds)>;

// Installs the process-wide hook; an empty one restores the default, which
// sleeps the OS thread.
void setBusyWait(BusyWait wait);

// Runs the installed hook.
void busyWait(int milliseconds);

}  // namespace kv::store
