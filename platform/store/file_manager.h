#pragma once
// A table's file manager: one object per table per logical thread. It holds
// the table as the program's store opened it (on a connection of its own),
// the thread's record buffer of the table, the key, and the bytes of the
// record as last read, against which a change is checked ("changed by
// another station").
//
// The table lives in the program's store (store.h): by default the data
// file "<table>.sqlite" in the current directory. It is opened lazily: a
// relation manager adds users, and the table opens at the first read or
// write (or at once for the relation manager's own table). Every failure is
// shown through the thread's error manager before the operation returns,
// with the table's name in messages as %File.
//
// Opening protocol, at most a few attempts:
// - a missing table is created, when creation is on;
// - refused access gets one more attempt after "Recover=": the lock recovery
//   wait, in seconds, is then how long the attempt waits for another
//   process's lock (the first attempt waits the ordinary busy limit, 2 s);
// - write access still refused (file or folder read-only, a file or
//   database of a newer format, a server that lets the user only read):
//   read-only from then on, for the object's life, and a write is refused
//   with that reason;
// - a key that is missing or not ours: rebuilt, then opened again.
// A key found damaged by a read in key order is rebuilt the same way, and
// the read tried once more.
// Opening never touches the record buffer.
#include "platform/errors/error_class.h"
#include "platform/store/store.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv::store {

class RELATIONMANAGER;
class WriteFrame;

// A whole-number field of a record: packed decimal without decimal places.
struct PackedField {
    int offset = 0;  // bytes from the start of the record
    int width = 0;   // bytes
    bool operator==(const PackedField&) const = default;
};

// What an operation came to. A failure has been shown to the user by the
// time the operation returns.
enum class Outcome {
    Done = 0,
    NotFound,  // no such record, or no further one
    Conflict,  // another station changed the record since it was read
    Declined,  // the user answered No
    Failed,
};

// What a read of several records does with a damaged one (stored with
// another length than the table's records). Either way it is shown to the
// user once per process, naming its position, and left as it is on disk.
enum class DamagedRecords {
    PassOver,  // left out; the page is filled with the sound records beyond it
    List,      // handed out marked damaged, so that a list can show it for deleting
};

class FileManager {
public:
    FileManager() = default;
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Set-up. table names the table in the store ("FORMA1": the data file
    // FORMA1.sqlite, no path).
    void INIT(const QString& table, errors::ErrorClass& errors);
    void setName(const QString& nameInMessages) { name_ = nameInMessages; }
    // The thread's record buffer of the table; not owned, must outlive this.
    void setBuffer(char* record, int sizeBytes);
    void setCreate(bool create) { create_ = create; }
    void setLockRecoveryWait(int seconds) { lockRecoveryWait_ = seconds; }
    // The table's one key: its component, duplicates allowed, no entry for
    // a record whose component is 0, never numbered automatically.
    void ADDKEY(PackedField component, const QString& description);
    // Closes the file and forgets every user.
    virtual void KILL();

    const QString& name() const { return name_; }
    const QString& table() const { return table_; }
    const QString& keyDescription() const { return keyDescription_; }
    PackedField keyComponent() const { return key_; }
    int recordSize() const { return recordSize_; }

    // Users (the relation managers' use counts).
    void addUser() { ++users_; }
    // Opens the file now unless it is open; needs a user.
    Outcome openNow();
    // Closes the file when the last user has gone.
    void removeUser();
    int users() const { return users_; }
    bool isOpen() const { return opened_ != nullptr; }
    // Write access was refused once: the file is opened read-only from then on.
    bool readOnly() const { return readOnly_; }
    // Why write access was refused, for the user.
    const QString& readOnlyReason() const { return readOnlyReason_; }

    // Adds the record buffer as a new record. A record of a table that
    // belongs to another (the many side of a relation) is added only while
    // that table has a record with its number, checked inside the write.
    Outcome INSERT();
    // Reads the record at a position, or the first with a key value in key
    // order, into the buffer. A damaged record is not read (Failed).
    Outcome fetchPosition(Position position);
    Outcome fetchKey(std::int64_t keyValue);
    // A page: up to limit records beyond from in key order (or backwards),
    // optionally only one key value. Records with key 0 are never listed.
    Outcome readKeyOrder(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows,
                         std::optional<std::int64_t> onlyKey = std::nullopt,
                         DamagedRecords damaged = DamagedRecords::PassOver);
    // Up to limit records after a position, in record order, key 0 included.
    Outcome readRecordOrder(Position after, int limit, std::vector<Row>& rows,
                            DamagedRecords damaged = DamagedRecords::PassOver);
    // A long read straight into the record buffer, without a copy between:
    // up to limit records beyond from in key order (or backwards, or of one
    // key value), or after a position in record order. Each record is put
    // into the buffer as the record read and handed to take, which must
    // leave the buffer as it found it and wait for nothing, and answers
    // whether to go on; from (or after) moves past each record met. A
    // damaged record is passed over and shown once the statement that met
    // it has ended. ended: the records ran out.
    using Take = std::function<bool()>;
    Outcome scanKeyOrder(KeyPoint& from, Direction direction, int limit, std::optional<std::int64_t> onlyKey,
                         const Take& take, bool& ended);
    Outcome scanRecordOrder(Position& after, int limit, const Take& take, bool& ended);
    // The lowest and highest key values; nullopt when no record has a key.
    Outcome keyBounds(std::optional<KeyBounds>& bounds);
    Outcome recordCount(std::int64_t& count);
    // Puts a record of a page into the buffer as the record read. Of a
    // damaged one only its key value is put into the key field; the rest of
    // the buffer is left as it was.
    void load(const Row& row);

    // The record read last (or inserted): its position (0: none) and bytes.
    Position position() const { return readPosition_; }
    const QByteArray& bytesAsRead() const { return readBytes_; }
    // The key value of the record buffer, or of any record's bytes.
    std::int64_t keyValue() const { return keyOf(buffer_); }
    std::int64_t keyOf(const char* record) const;
    QByteArray bufferBytes() const { return QByteArray(buffer_, recordSize_); }

    // Read-ahead for a long scan; a process reads bigger pages while it is on.
    void setQuickScan(bool on) { quickScan_ = on; }
    bool quickScan() const { return quickScan_; }

    // The record store's text for the last failure.
    const QString& errorText() const { return errorText_; }

private:
    friend class RELATIONMANAGER;
    friend class WriteFrame;
    enum class Attempt { Opened, Missing, RefusedBusy, RefusedWrite, KeyInvalid, Failed };

    // The file is in use and open (opening it now if it has to); false once
    // the failure has been shown.
    bool ready();
    // The parents' files are open, to be joined to a write.
    bool parentsReady();
    // Throws when a parent table has no record with the number key; the
    // parents are joined to frame from index first on.
    void requireParents(WriteFrame& frame, std::size_t first, std::int64_t key) const;
    Attempt tryOpen(int busyLimitMs);
    bool createFile();
    bool rebuildKey();
    template <class Read>
    Outcome reading(bool throughKey, Read read);
    // Shows a damaged record once per process.
    void reportDamaged(const Row& row);
    // Reports the damaged records among rows, the result of a read of limit
    // records; unless they are listed, leaves them out and reads on with
    // readMore (up to count records beyond the row last read) until rows
    // holds limit sound records or the records have run out.
    using ReadMore = std::function<void(const Row& last, int count, std::vector<Row>& more)>;
    void sift(std::vector<Row>& rows, int limit, DamagedRecords damaged, const ReadMore& readMore);
    // The scans' common part: read(count, visit) visits up to count records
    // beyond the last one met.
    using VisitRead = std::function<Visited(int count, const RowVisit& visit)>;
    Outcome scan(bool throughKey, int limit, const Take& take, bool& ended, const VisitRead& read);
    TableSpec spec() const { return {table_, recordSize_}; }
    Table& stored() { return opened_->table(); }
    Outcome failed(errors::Msg message, const StoreError& error);
    void remember(Position position, const QByteArray& bytes);

    errors::ErrorClass* errors_ = nullptr;  // not owned: the thread's GLOBALERRORS
    QString table_;
    QString name_;
    QString keyDescription_;
    char* buffer_ = nullptr;  // not owned: the thread's record buffer
    int recordSize_ = 0;      // bytes
    bool create_ = false;
    int lockRecoveryWait_ = 0;  // seconds
    PackedField key_;
    // The tables whose records this table's records belong to; not owned.
    std::vector<FileManager*> parents_;
    int users_ = 0;
    bool readOnly_ = false;
    QString readOnlyReason_;
    bool quickScan_ = false;
    std::unique_ptr<OpenTable> opened_;  // owned: the table as the store opened it; null while closed
    Position readPosition_ = 0;
    QByteArray readBytes_;
    QString errorText_;
};

}  // namespace kv::store
