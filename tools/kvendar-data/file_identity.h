#pragma once
// Which file or folder of the machine a name reaches, links followed: two
// names reach the same one when their identities are equal, whatever way
// each is written (a symbolic or hard link, a relative path, a folder's
// other name).
#include <QByteArray>
#include <optional>
#include <sys/types.h>

namespace kv::datatool {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// None where the name reaches nothing.
std::optional<FileIdentity> identityOf(const QByteArray& path);
std::optional<FileIdentity> identityOf(int descriptor);

}  // namespace kv::datatool
