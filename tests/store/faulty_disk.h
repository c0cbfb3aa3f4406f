#pragma once
// A stand-in for the disk under SQLite: while a FaultyDisk lives, files that
// connections open go through it to the real one, until a fault is armed for
// a data file. The first write to that file or to its write-ahead log then
// meets the fault: the process dies on the spot, or the write fails as on a
// full disk. Its rollback journal is never watched.
#include <QString>

struct sqlite3_vfs;

namespace kv::store::test {

enum class Fault { ProcessDies, DiskFull };

class FaultyDisk {
public:
    // Becomes SQLite's default file system for connections opened from now
    // on; they must be closed before this goes.
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // dataFile: the data file's absolute path.
    void arm(Fault fault, const QString& dataFile);
    // The disk works again.
    void disarm();

private:
    sqlite3_vfs* real_;  // not owned: SQLite's
};

}  // namespace kv::store::test
