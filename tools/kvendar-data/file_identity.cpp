#include "tools/kvendar-data/file_identity.h"

#include <sys/stat.h>

namespace kv::datatool {
namespace {

std::optional<FileIdentity> identity(int found, const struct stat& status) {
    // found is the return value of stat or fstat, which is 0 on success; any other value gives no
    // identity.
    if (found != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace

// Turns stat or fstat results into a device and inode pair. When the call fails there is no
// identity, so a comparison with a name that reaches nothing comes out unequal.
std::optional<FileIdentity> identityOf(const QByteArray& path) {
    struct stat status {};
    return identity(::stat(path.constData(), &status), status);
}

std::optional<FileIdentity> identityOf(int descriptor) {
    struct stat status {};
    return identity(::fstat(descriptor, &status), status);
}

}  // namespace kv::datatool
