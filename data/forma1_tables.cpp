/*
 * Builds the certificate table's file and relation managers for a thread from one settings record,
 * and its key from FRM:NOMSV of the FORMA1 layout.
 */
#include "data/forma1_tables.h"

#include "data/table_layouts.h"

namespace kv {

namespace {
const FileSettings settings{&ThreadTables::FORMA1, "forma1", "По номеру свидетельства", &ThreadTables::ACCESS_FORMA1};
}  // namespace

store::PackedField FRM_K1() { return packedField(forma1Layout(), FRM_NOMSV); }

HIDE_ACCESS_FORMA1::HIDE_ACCESS_FORMA1(ThreadTables& tables, errors::ErrorClass& errors)
    : ThreadFileManager(tables, errors, settings) {}

HIDE_RELATE_FORMA1::HIDE_RELATE_FORMA1(ThreadTables& tables)
    : ThreadRelationManager(tables, &ThreadTables::accessForma1Slot, &ThreadTables::RELATE_FORMA1) {}

void HIDE_RELATE_FORMA1::INIT() {
    initFile();
    // Both modes are Cascade, so a change of a certificate's FRM:NOMSV, or its delete, reaches the
    // animals whose ANI:NFORM holds that number. The link is given on the next line, and
    // RELATE_ANIM must already be set.
    ADDRELATION(*tables_.RELATE_ANIM, store::RelationMode::Cascade, store::RelationMode::Cascade);
    ADDRELATIONLINK(packedField(forma1Layout(), FRM_NOMSV), packedField(animLayout(), ANI_NFORM));
}

}  // namespace kv
