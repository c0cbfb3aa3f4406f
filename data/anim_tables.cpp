/*
 * Builds the animal table's file and relation managers for a thread from one settings record, and
 * its key from ANI:NFORM of the ANIM layout.
 */
#include "data/anim_tables.h"

#include "data/table_layouts.h"

namespace kv {

namespace {
const FileSettings settings{&ThreadTables::ANIM, "anim", "ani:k1", &ThreadTables::ACCESS_ANIM};
}  // namespace

store::PackedField ANI_K1() { return packedField(animLayout(), ANI_NFORM); }

HIDE_ACCESS_ANIM::HIDE_ACCESS_ANIM(ThreadTables& tables, errors::ErrorClass& errors)
    : ThreadFileManager(tables, errors, settings) {}

HIDE_RELATE_ANIM::HIDE_RELATE_ANIM(ThreadTables& tables)
    : ThreadRelationManager(tables, &ThreadTables::accessAnimSlot, &ThreadTables::RELATE_ANIM) {}

void HIDE_RELATE_ANIM::INIT() {
    initFile();
    // Dereferences RELATE_FORMA1, so it must already be set; DCTINIT sets it before calling
    // FILESINIT.
    ADDRELATION(*tables_.RELATE_FORMA1);
}

}  // namespace kv
