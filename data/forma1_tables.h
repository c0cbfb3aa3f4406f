#pragma once
// The certificate table's managers on a thread: the file manager and the
// relation manager of FORMA1, and its key FRM:K1.
#include "data/thread_tables.h"

namespace kv {

// FRM:K1, by certificate number: its component FRM:NOMSV.
store::PackedField FRM_K1();

// Table FORMA1, "forma1" in messages, key "По номеру свидетельства".
class HIDE_ACCESS_FORMA1 : public ThreadFileManager {
public:
    HIDE_ACCESS_FORMA1(ThreadTables& tables, errors::ErrorClass& errors);
};

// Cascades a change of FRM:NOMSV and a delete to the certificate's animals.
class HIDE_RELATE_FORMA1 : public ThreadRelationManager {
public:
    explicit HIDE_RELATE_FORMA1(ThreadTables& tables);
    void INIT() override;
};

}  // namespace kv
