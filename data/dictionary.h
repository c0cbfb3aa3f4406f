#pragma once
// The data dictionary of a logical thread: constructing DICTIONARY gives the
// thread its file and relation managers of FORMA1 and ANIM (DCTINIT), with
// both tables closed; destroying it kills and frees them (DCTKILL).
#include "data/thread_tables.h"
#include "platform/errors/error_class.h"

namespace kv {

// Creates the four managers in the order ANIM's file and relation manager,
// then FORMA1's; sets RELATE_ANIM and RELATE_FORMA1; runs FILESINIT.
void DCTINIT(ThreadTables& tables, errors::ErrorClass& errors);
// HIDE_RELATE_ANIM::INIT, then HIDE_RELATE_FORMA1::INIT.
void FILESINIT(ThreadTables& tables);
// For ANIM, then FORMA1: the relation manager's KILL, then it is freed.
void DCTKILL(ThreadTables& tables);

class DICTIONARY {
public:
    // tables and errors: the thread's; not owned, they outlive this.
    DICTIONARY(ThreadTables& tables, errors::ErrorClass& errors);
    ~DICTIONARY();
    DICTIONARY(const DICTIONARY&) = delete;
    DICTIONARY& operator=(const DICTIONARY&) = delete;

private:
    ThreadTables& tables_;
};

}  // namespace kv
