#pragma once
// The animal table's managers on a thread: the file manager and the relation
// manager of ANIM, and its key ANI:K1.
#include "data/thread_tables.h"

namespace kv {

// ANI:K1, by the certificate's number: its component ANI:NFORM.
store::PackedField ANI_K1();

// Table ANIM, "anim" in messages, key "ani:k1".
class HIDE_ACCESS_ANIM : public ThreadFileManager {
public:
    HIDE_ACCESS_ANIM(ThreadTables& tables, errors::ErrorClass& errors);
};

// Opens and closes the certificates with the animals; no cascade.
class HIDE_RELATE_ANIM : public ThreadRelationManager {
public:
    explicit HIDE_RELATE_ANIM(ThreadTables& tables);
    void INIT() override;
};

}  // namespace kv
