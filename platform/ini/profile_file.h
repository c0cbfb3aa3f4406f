#pragma once
// Reading and writing one INI file on disk, and the lock that serialises
// those accesses between processes.
#include <QByteArray>
#include <QString>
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
class ProfileFileLock {
public:
    explicit ProfileFileLock(const QString& profilePath);
    ~ProfileFileLock();
    ProfileFileLock(const ProfileFileLock&) = delete;
    ProfileFileLock& operator=(const ProfileFileLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace kv::ini
