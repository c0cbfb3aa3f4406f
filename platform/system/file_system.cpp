#include "platform/system/file_system.h"

#include <QFile>
#include <linux/magic.h>
#include <sys/vfs.h>

namespace kv::system {
namespace {

struct NetworkFileSystem {
    FileSystemType type;
    const char* name;
};

// The network file systems a Linux station may keep a shared folder on.
// FUSE is left out: sshfs is one, but so is every local FUSE file system,
// and the type alone cannot tell them apart.
constexpr NetworkFileSystem kNetworkFileSystems[] = {
    {NFS_SUPER_MAGIC, "NFS"},
    {SMB_SUPER_MAGIC, "SMB/CIFS"},
    {CIFS_SUPER_MAGIC, "SMB/CIFS"},
    {SMB2_SUPER_MAGIC, "SMB/CIFS"},
    {AFS_SUPER_MAGIC, "AFS"},
    {AFS_FS_MAGIC, "AFS"},
    {CODA_SUPER_MAGIC, "Coda"},
    {NCP_SUPER_MAGIC, "NetWare"},
    {CEPH_SUPER_MAGIC, "CephFS"},
    {V9FS_MAGIC, "9P"},
};

FileSystemTypeOf& installed() {
    static FileSystemTypeOf typeOf;
    return typeOf;
}

std::optional<FileSystemType> statfsType(const QString& folder) {
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0) return std::nullopt;
    return FileSystemType(info.f_type);
}

}  // namespace

void setFileSystemTypeOf(FileSystemTypeOf typeOf) { installed() = std::move(typeOf); }

std::optional<FileSystemType> fileSystemTypeOf(const QString& folder) {
    return installed() ? installed()(folder) : statfsType(folder);
}

QString networkFileSystemName(FileSystemType type) {
    for (const NetworkFileSystem& system : kNetworkFileSystems)
        if (system.type == type) return QString::fromLatin1(system.name);
    return QString();
}

}  // namespace kv::system
