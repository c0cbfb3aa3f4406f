#pragma once
// What each logical thread has of the two tables: its own instance of each
// table (data file, key, record buffer), the history copies of the records,
// and the references through which every window and printout of the thread
// reaches the managers. DICTIONARY creates and destroys the managers.
#include "data/record_buffer.h"
#include "platform/errors/error_class.h"
#include "platform/store/file_manager.h"
#include "platform/store/relation_manager.h"

#include <QString>
#include <memory>

namespace kv {

class ThreadFileManager;
class ThreadRelationManager;

// The thread's instance of a table.
struct TableInstance {
    const RecordLayout& layout;  // its name is the data file's: "FORMA1" is FORMA1.sqlite
    RecordBuffer& record;        // the thread's record buffer of the table
    store::PackedField key;      // the component of the table's one key
};

// The field of a layout as the store addresses it; the field must be a
// decimal (packed) one.
store::PackedField packedField(const RecordLayout& layout, int number);
// The first byte of a record buffer, which the file manager reads and fills.
char* recordStart(RecordBuffer& record);

struct ThreadTables {
    // Every record buffer cleared: texts blank, numbers and dates 0.
    ThreadTables();
    ~ThreadTables();
    ThreadTables(const ThreadTables&) = delete;
    ThreadTables& operator=(const ThreadTables&) = delete;

    RecordBuffer FRM_RECORD;
    RecordBuffer ANI_RECORD;
    RecordBuffer HISTORY_FRM_RECORD;
    RecordBuffer HISTORY_ANI_RECORD;

    TableInstance FORMA1;
    TableInstance ANIM;

    // Null before DCTINIT and after DCTKILL. Not owned: the slots below are.
    store::FileManager* ACCESS_FORMA1 = nullptr;
    store::RELATIONMANAGER* RELATE_FORMA1 = nullptr;
    store::FileManager* ACCESS_ANIM = nullptr;
    store::RELATIONMANAGER* RELATE_ANIM = nullptr;

    // The slots that hold the thread's four manager objects.
    std::unique_ptr<ThreadFileManager> accessAnimSlot;
    std::unique_ptr<ThreadRelationManager> relateAnimSlot;
    std::unique_ptr<ThreadFileManager> accessForma1Slot;
    std::unique_ptr<ThreadRelationManager> relateForma1Slot;
};

// How a table's file manager is set up on a thread.
struct FileSettings {
    TableInstance ThreadTables::*table;
    const char* nameInMessages;
    const char* keyDescription;                     // UTF-8
    store::FileManager* ThreadTables::*reference;  // the thread's ACCESS_ reference
};

// The file manager of a table on a thread: INIT sets it up for the thread's
// table and error manager and makes the thread's reference point to it;
// KILL clears the reference again.
class ThreadFileManager : public store::FileManager {
public:
    // tables and errors: the thread's; not owned, they outlive this.
    ThreadFileManager(ThreadTables& tables, errors::ErrorClass& errors, const FileSettings& settings)
        : tables_(tables), errors_(errors), settings_(settings) {}
    void INIT();
    void KILL() override;

private:
    ThreadTables& tables_;
    errors::ErrorClass& errors_;
    const FileSettings& settings_;  // static
};

// The relation manager of a table on a thread. Its KILL kills its file
// manager, then itself, clears the thread's reference and frees the file
// manager.
class ThreadRelationManager : public store::RELATIONMANAGER {
public:
    using FileSlot = std::unique_ptr<ThreadFileManager> ThreadTables::*;
    using Reference = store::RELATIONMANAGER* ThreadTables::*;

    // tables: the thread's; not owned, they outlive this.
    ThreadRelationManager(ThreadTables& tables, FileSlot file, Reference reference)
        : tables_(tables), file_(file), reference_(reference) {}
    virtual void INIT() = 0;
    void KILL() override;

protected:
    // Sets up the table's file manager, then this with transaction framing.
    void initFile();
    ThreadTables& tables_;

private:
    FileSlot file_;
    Reference reference_;
};

}  // namespace kv
