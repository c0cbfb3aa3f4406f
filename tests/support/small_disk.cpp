/*
 * Mounts a tmpfs of a given size on a folder, after moving into a private mount namespace, and
 * unmounts it when destroyed. The reason it could not mount is kept in whyNot_, and mounted() is
 * true only when that reason is empty. freeBytes() and totalBytes() ask statvfs about the folder
 * each time they are called.
 */
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kv::test {
namespace {

// Moves the calling thread into a mount namespace of its own, once; whose
// mounts stay there (private, not shared back with the machine's). Empty when
// done, else why not.
QString ownMountNamespace() {
    // Computed only once: later calls, from any SmallDisk, return the same reason and never
    // unshare again.
    static const QString whyNot = [] {
        if (::geteuid() != 0) return QStringLiteral("mounting a small file system needs root");
        // Marking "/" private and recursive stops mounts made here from propagating back to the
        // machine's namespace.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("no mount namespace of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return whyNot;
}

struct statvfs statusOf(const QString& folder) {
    // Zeroed so that a failed statvfs reads as zero bytes.
    struct statvfs status {};
    ::statvfs(QFile::encodeName(folder).constData(), &status);
    return status;
}

}  // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes, Access access) : folder_(folder) {
    whyNot_ = ownMountNamespace();
    if (!whyNot_.isEmpty()) return;
    QDir().mkpath(folder);
    // tmpfs takes its size in bytes; 0755 lets users other than root read the mount's root.
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    const unsigned long flags = MS_NOSUID | MS_NODEV | (access == Access::ReadOnly ? MS_RDONLY : 0);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, options.constData()) != 0)
        whyNot_ = QStringLiteral("tmpfs cannot be mounted: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH unmounts even while files on it are still open.
    if (mounted()) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

qint64 SmallDisk::freeBytes() const {
    const struct statvfs status = statusOf(folder_);
    // f_bfree includes the blocks reserved for root, so this can be more than a non-root user may
    // write.
    return qint64(status.f_bfree) * qint64(status.f_frsize);
}

qint64 SmallDisk::totalBytes() const {
    const struct statvfs status = statusOf(folder_);
    return qint64(status.f_blocks) * qint64(status.f_frsize);
}

}  // namespace kv::test
