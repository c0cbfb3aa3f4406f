#include "platform/ini/profile_file.h"

#include <QFile>
#include <QSaveFile>
#include <QtGlobal>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace kv::ini {

std::optional<QByteArray> readProfileFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

bool writeProfileFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// The lock files that another process still held when the last wait for
// them was over.
std::mutex stuckMutex;
std::set<QByteArray>& stuckLocks() {
    static std::set<QByteArray> paths;
    return paths;
}

// Notes whether the lock at path was had; answers whether it was stuck before.
bool noteStuck(const QByteArray& path, bool stuck) {
    std::lock_guard guard(stuckMutex);
    const bool before = stuckLocks().count(path) != 0;
    if (stuck)
        stuckLocks().insert(path);
    else
        stuckLocks().erase(path);
    return before;
}

bool isStuck(const QByteArray& path) {
    std::lock_guard guard(stuckMutex);
    return stuckLocks().count(path) != 0;
}

}  // namespace

ProfileFileLock::ProfileFileLock(const QString& profilePath, std::chrono::milliseconds wait) {
    // Polled, never blocked on, so that a lock another process never lets go
    // of costs this one the wait and no more.
    constexpr std::chrono::milliseconds kPoll{10};
    const QByteArray lockPath = QFile::encodeName(profilePath + QStringLiteral(".lock"));
    descriptor_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor_ < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + (isStuck(lockPath) ? std::chrono::milliseconds(0) : wait);
    while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kPoll);
            continue;
        }
        timedOut_ = errno == EWOULDBLOCK;
        ::close(descriptor_);
        descriptor_ = -1;
        break;
    }
    if (!noteStuck(lockPath, timedOut_) && timedOut_)
        qWarning("%s is held by another process; going on without it", lockPath.constData());
}

ProfileFileLock::~ProfileFileLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace kv::ini
