/*
 * Sets up and tears down a thread's FORMA1 and ANIM managers. Constructing DICTIONARY fills the
 * thread's four slots and initialises both relation managers. Destroying it kills and frees the
 * relation managers.
 */
#include "data/dictionary.h"

#include "data/anim_tables.h"
#include "data/forma1_tables.h"

namespace kv {

void DCTINIT(ThreadTables& tables, errors::ErrorClass& errors) {
    tables.accessAnimSlot = std::make_unique<HIDE_ACCESS_ANIM>(tables, errors);
    tables.relateAnimSlot = std::make_unique<HIDE_RELATE_ANIM>(tables);
    tables.accessForma1Slot = std::make_unique<HIDE_ACCESS_FORMA1>(tables, errors);
    tables.relateForma1Slot = std::make_unique<HIDE_RELATE_FORMA1>(tables);
    // Both relation pointers are set before FILESINIT, because each relation manager's INIT
    // dereferences the other table's pointer.
    tables.RELATE_ANIM = tables.relateAnimSlot.get();
    tables.RELATE_FORMA1 = tables.relateForma1Slot.get();
    FILESINIT(tables);
}

void FILESINIT(ThreadTables& tables) {
    tables.relateAnimSlot->INIT();
    tables.relateForma1Slot->INIT();
}

void DCTKILL(ThreadTables& tables) {
    // The null check skips a slot that is already empty, so a second DCTKILL kills nothing twice.
    if (tables.relateAnimSlot) {
        tables.relateAnimSlot->KILL();
        tables.relateAnimSlot.reset();
    }
    if (tables.relateForma1Slot) {
        tables.relateForma1Slot->KILL();
        tables.relateForma1Slot.reset();
    }
}

DICTIONARY::DICTIONARY(ThreadTables& tables, errors::ErrorClass& errors) : tables_(tables) { DCTINIT(tables, errors); }

DICTIONARY::~DICTIONARY() { DCTKILL(tables_); }

}  // namespace kv
