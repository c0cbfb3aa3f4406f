/*
 * Wraps SQLite's current default VFS in a VFS named "faulty" and makes it the default while a
 * FaultyDisk lives. open has the real VFS open each file into the space just after a WatchedFile
 * header, then points SQLite at kMethods. Every entry of kMethods passes straight through to the
 * real file, except fileWrite. fileWrite checks the module-level armed state, which all open files
 * share, and fails writes to the armed data file or its -wal file. arm and disarm only set or
 * clear that state, so a fault also reaches files that are already open, at their next write.
 */
#include "tests/store/faulty_disk.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>

namespace kv::store::test {
namespace {

// The fault together with the path it is aimed at. An empty optional, not a special value, means
// no fault is armed.
struct Armed {
    Fault fault;
    std::string dataFile;
};
// Read by every WatchedFile on every write. It is a global because SQLite calls the methods
// without any pointer back to the FaultyDisk.
std::optional<Armed> armed;
// Saved by the constructor so that open, which SQLite calls with the "faulty" VFS, can still reach
// the real one.
sqlite3_vfs* realVfs = nullptr;

// Our file: the real one follows it in the same block.
struct WatchedFile {
    // Must be the first member, so that the sqlite3_file pointer SQLite hands back can be cast to
    // WatchedFile.
    sqlite3_file base;
    const char* name;  // SQLite's, valid until the file closes; null for a temporary file
    // Taken from the open flags, so a rollback journal or any other file opened through this VFS
    // is never failed, even with the same name prefix.
    bool mainOrWal;
    // The real VFS's file object starts at the first byte past this header. Room for it is
    // reserved because szOsFile is sizeof(WatchedFile) plus the real VFS's own size.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<WatchedFile*>(file)->real(); }

bool watches(const WatchedFile& file) {
    // A temporary file has no name, so it can never match the armed path.
    if (!armed || !file.mainOrWal || !file.name) return false;
    const std::string name(file.name);
    // This is a plain string comparison, so the armed path must be spelled exactly as SQLite was
    // given it. The log is recognised by the "-wal" suffix SQLite appends to the database name.
    return name == armed->dataFile || name == armed->dataFile + "-wal";
}

int fileClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (watches(*reinterpret_cast<WatchedFile*>(f))) {
        // _exit ends the process without destructors or atexit handlers, so SQLite gets no chance
        // to finish. Whatever journal is on disk at that moment stays there, as after a crash.
        if (armed->fault == Fault::ProcessDies) _exit(0);
        // Nothing is written. The fault stays armed until disarm, so every later write to these
        // files fails the same way.
        return SQLITE_FULL;
    }
    return real(f)->pMethods->xWrite(real(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int fileCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
// No memory-mapped reads: every access goes through the calls above.
int fileFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int fileUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 of the structure includes the shared-memory and fetch entries. The initialisers must
// follow the field order of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,           fileClose,      fileRead,          fileWrite,           fileTruncate,   fileSync,
    fileSize,    fileLock,       fileUnlock,        fileCheckReserved,   fileControl,    fileSectorSize,
    fileCharacteristics,         fileShmMap,        fileShmLock,         fileShmBarrier, fileShmUnmap,
    fileFetch,   fileUnfetch,
};

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<WatchedFile*>(file);
    // Cleared first, so that if the real open fails SQLite sees no methods and does not call
    // xClose on a file that never opened.
    ours->base.pMethods = nullptr;
    const int rc = realVfs->xOpen(realVfs, name, ours->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    ours->name = name;
    ours->mainOrWal = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
    // Set only after the real open succeeded, so every file SQLite uses through this VFS has a
    // real file behind it.
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}

// Static, because SQLite keeps the registered pointer until it is unregistered.
sqlite3_vfs faulty;

}  // namespace

// sqlite3_vfs_find with nullptr yields whatever VFS is the default at construction time.
FaultyDisk::FaultyDisk() : real_(sqlite3_vfs_find(nullptr)) {
    realVfs = real_;
    // armed outlives every FaultyDisk, so a fault left by an earlier instance is cleared here.
    disarm();
    // Copying the real VFS keeps all its other entries (delete, access, randomness, time) working
    // unchanged; only the name, size and xOpen differ.
    faulty = *real_;
    faulty.zName = "faulty";
    faulty.szOsFile = int(sizeof(WatchedFile)) + real_->szOsFile;
    faulty.xOpen = open;
    // pNext belongs to SQLite's list of registered VFSes; the copy's value is cleared before this
    // one is registered.
    faulty.pNext = nullptr;
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    // Makes the saved VFS the default again for connections opened after this.
    sqlite3_vfs_register(real_, 1);
    disarm();
}

// Converted to a std::string once here, so watches can compare against it on every write without
// converting again.
void FaultyDisk::arm(Fault fault, const QString& dataFile) { armed = Armed{fault, dataFile.toStdString()}; }

void FaultyDisk::disarm() { armed.reset(); }

}  // namespace kv::store::test
