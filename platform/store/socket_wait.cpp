#include "platform/store/socket_wait.h"

#include <cerrno>
#include <poll.h>

namespace kv::store {

namespace {
SocketWait installedWait;
}  // namespace

void setSocketWait(SocketWait wait) { installedWait = std::move(wait); }

bool waitForSocket(int socket, SocketReady wanted, int timeoutMs) {
    return installedWait ? installedWait(socket, wanted, timeoutMs) : pollSocket(socket, wanted, timeoutMs);
}

bool pollSocket(int socket, SocketReady wanted, int timeoutMs) {
    pollfd watched{socket, short((wanted.read ? POLLIN : 0) | (wanted.write ? POLLOUT : 0)), 0};
    int ready = 0;
    do ready = ::poll(&watched, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    // An error or a hang-up counts as ready: the next call on the connection says what it is.
    return ready != 0;
}

}  // namespace kv::store
