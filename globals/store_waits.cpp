#include "globals/store_waits.h"

#include "platform/store/busy_wait.h"
#include "platform/store/socket_wait.h"
#include "platform/threads/logical_thread.h"

#include <QSocketNotifier>
#include <QTimer>
#include <memory>

namespace kv {
namespace {

bool onLogicalThread() { return threads::currentThread().number() != 0; }

// Waits on the running logical thread until the socket is ready or the time
// is up; the notifiers and the timer go with this call, so none of them
// fires into a wait that has ended.
bool yieldUntilReady(int socket, store::SocketReady wanted, int timeoutMs) {
    const int thread = threads::currentThread().number();
    bool ready = false, timedOut = false;
    const auto watch = [&](QSocketNotifier::Type type) {
        auto notifier = std::make_unique<QSocketNotifier>(socket, type);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [&ready, thread] {
            ready = true;
            threads::wake(thread);
        });
        return notifier;
    };
    std::unique_ptr<QSocketNotifier> reading, writing;
    if (wanted.read) reading = watch(QSocketNotifier::Read);
    if (wanted.write) writing = watch(QSocketNotifier::Write);
    QTimer timer;
    if (timeoutMs >= 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&timedOut, thread] {
            timedOut = true;
            threads::wake(thread);
        });
        timer.start(timeoutMs);
    }
    threads::waitUntil([&] { return ready || timedOut; });
    return ready;
}

}  // namespace

void letStoreWaitsYield() {
    store::setBusyWait([](int milliseconds) {
        if (onLogicalThread()) threads::waitFor(milliseconds);
    });
    store::setSocketWait([](int socket, store::SocketReady wanted, int timeoutMs) {
        if (!onLogicalThread()) return store::pollSocket(socket, wanted, timeoutMs);
        return yieldUntilReady(socket, wanted, timeoutMs);
    });
}

}  // namespace kv
