#pragma once
// Two related toy tables as one logical thread holds them: parents keyed by
// a 4-byte packed number at offset 0, children by a 5-byte packed number at
// offset 0 that links them to their parent, with a cascading relation from
// parents to children and a plain one back. Each Station has its own
// connections, as two logical threads would.
#include "platform/errors/error_class.h"
#include "platform/store/file_manager.h"
#include "platform/store/relation_manager.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_presenter.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace kv::store::test {

using kv::test::ChildProcess;
using kv::test::inChild;
using kv::test::tellParent;

inline constexpr int kParentSize = 16;  // bytes
inline constexpr int kChildSize = 12;   // bytes
inline constexpr PackedField kParentKey{0, 4};
inline constexpr PackedField kChildKey{0, 5};

struct Station {
    Station();
    ~Station();

    // Fills the record buffer: the number, then the tag repeated.
    void setParent(std::int64_t number, char tag);
    void setChild(std::int64_t number, char tag);
    Position addParent(std::int64_t number, char tag);
    Position addChild(std::int64_t number, char tag);
    // Reads the parent at position as a list does before an editor opens on
    // it, then gives the buffer a new number, ready for parent.UPDATE.
    void renumberParent(Position position, std::int64_t number);
    // Every record of a table in key order, as (key, tag) pairs.
    std::vector<std::pair<std::int64_t, char>> keyOrder(FileManager& file);

    errors::ErrorClass errors;
    std::array<char, kParentSize> parentRecord{};
    std::array<char, kChildSize> childRecord{};
    FileManager parentFile;
    FileManager childFile;
    RELATIONMANAGER parent;
    RELATIONMANAGER child;
};

// Answers every box with its default button, but the question whether to
// delete again with No.
class GivingUpPresenter : public errors::ScriptedPresenter {
public:
    unsigned show(const errors::MessageBoxSpec& box) override {
        const unsigned answer = ScriptedPresenter::show(box);
        return box.title == "Record Delete Error" ? errors::BUTTON_NO : answer;
    }
};

// The tag byte of a record's bytes.
char tagOf(const QByteArray& bytes);

// Stores a record in a table of the program's store (made if missing) the
// way another program or an older version could have: with no check of its
// number, so that a child may be stored without a parent.
Position storeAsItIs(const QString& table, std::int64_t key, const QByteArray& record);

// Every row of a data file, read with raw SQLite: "pos key hex" lines, or
// the error text. Compares a file before and after an operation exactly.
QString dump(const QString& file);
// Runs SQL on a data file with raw SQLite; returns the error text or "".
QString rawExec(const QString& file, const QString& sql);
// The result of PRAGMA integrity_check.
QString integrity(const QString& file);

// Another process that holds a lock on a data file while this lives: it
// runs sql (such as "BEGIN EXCLUSIVE") on its own connection and waits.
class LockHolder {
public:
    LockHolder(const QString& file, const char* sql);
    ~LockHolder();
    bool holding() const { return holding_; }

private:
    int pid_ = -1;
    int release_ = -1;  // write end: closing it lets the holder end
    bool holding_ = false;
};

// Counts the busy waits instead of sleeping, while it lives.
class BusyWaitCounter {
public:
    BusyWaitCounter();
    ~BusyWaitCounter();
    int waitedMs = 0;
};

}  // namespace kv::store::test
