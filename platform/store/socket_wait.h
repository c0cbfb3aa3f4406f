#pragma once
// How the record store waits for a database server: until the connection's
// socket can be read or written, or a time has passed. The program installs
// a hook that lets the other logical threads run meanwhile, so that a slow
// or distant server never freezes every window; without one, the OS thread
// waits in poll().
#include <functional>

namespace kv::store {

struct SocketReady {
    bool read = false;
    bool write = false;
};

// Waits until the socket is ready for what is asked (read, write, or
// either), or timeoutMs milliseconds have passed (-1: no limit); answers
// whether it is ready.
using SocketWait = std::function<bool(int socket, SocketReady wanted, int timeoutMs)>;

// Installs the process-wide hook; an empty one restores the default.
void setSocketWait(SocketWait wait);

// Runs the installed hook.
bool waitForSocket(int socket, SocketReady wanted, int timeoutMs);

// The default: poll() on the OS thread.
bool pollSocket(int socket, SocketReady wanted, int timeoutMs);

}  // namespace kv::store
