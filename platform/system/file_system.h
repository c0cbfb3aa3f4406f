#pragma once
// The kind of file system a folder lies on, as statfs(2) names it by the
// type number of its superblock. SQLite's file locks do not hold over a
// network file system, so stations sharing data files there can damage
// them; the program learns whether its data folder is such a place.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace kv::system {

// A file system's type number (statfs's f_type, a 32-bit magic number).
using FileSystemType = std::uint32_t;

// How the type of a folder's file system is learnt: nullopt when the folder
// cannot be examined.
using FileSystemTypeOf = std::function<std::optional<FileSystemType>(const QString& folder)>;

// Replaces statfs(2), for tests; an empty function puts it back.
void setFileSystemTypeOf(FileSystemTypeOf typeOf);
// The type through the installed function, else through statfs(2).
std::optional<FileSystemType> fileSystemTypeOf(const QString& folder);

// The network file system of that type, as a user knows it ("NFS",
// "SMB/CIFS", ...); empty for any other.
QString networkFileSystemName(FileSystemType type);

}  // namespace kv::system
