#pragma once
// Reading and writing one INI file on disk, and the lock that serialises
// those accesses between processes.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <optional>

namespace kv::ini {

// The file's bytes; empty when the file is missing; nullopt when it exists
// but cannot be read (such a file must never be rewritten: its content would
// be lost).
std::optional<QByteArray> readProfileFile(const QString& path);

// Replaces the file with bytes atomically: a temporary file beside it is
// written in full and then renamed over it. False if that failed, with the
// old file left as it was.
bool writeProfileFile(const QString& path, const QByteArray& bytes);

// An exclusive advisory lock (flock) on "<path>.lock" beside the file, held
// for the object's lifetime. The lock file stays behind afterwards, so that
// every process always locks the same file. Where the lock file cannot be
// made (a read-only directory) the access goes on unlocked: nothing can be
// written there anyway.
//
// Another process may keep the lock and never let go, so the wait is
// bounded; a lock that was still held when the last wait was over is tried
// once, without waiting, until it is had again.
class ProfileFileLock {
public:
    // Waits at most wait while another process holds the lock.
    ProfileFileLock(const QString& profilePath, std::chrono::milliseconds wait);
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

    // Another process still held the lock when the wait was over.
    bool timedOut() const { return timedOut_; }

private:
    int descriptor_ = -1;
    bool timedOut_ = false;
};

}  // namespace kv::ini
