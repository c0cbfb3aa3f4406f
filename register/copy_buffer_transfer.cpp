/*
 * Moves a certificate to and from the process-wide COPYBUFFER and COPYBUFFERHEADER. copyOut fills
 * the header slots, the day, month and year, the date of issue and every copy slot, and then marks
 * the header filled. copyBack reads them in the same order, falling back to the issuer lines and
 * DATAV until that mark is set.
 */
#include "register/copy_buffer_transfer.h"

#include "data/table_layouts.h"
#include "globals/program_globals.h"

#include <array>

namespace kv {
namespace {

using HeaderLine = text::FixedText<48>;

// The four header fields with the buffer's own slot and the installation's
// issuer line of each.
struct HeaderSlot {
    int field;
    // A pointer to member, so that one table row reaches the buffer's own slot and, through
    // issuerLine, the installation's line for the same field.
    HeaderLine CopyBufferHeader::*own;
    HeaderLine* issuerLine;
};

const std::array<HeaderSlot, 4> kHeaderSlots{{
    {FRM_Z1, &CopyBufferHeader::Z1, &Z1},
    {FRM_Z2, &CopyBufferHeader::Z2, &Z2},
    {FRM_Z3, &CopyBufferHeader::Z3, &Z3},
    {FRM_Z4, &CopyBufferHeader::Z4, &Z4},
}};

// A slot's record field is its name with "FRM:" in front, so the slot names must match fields of
// FRM:RECORD.
QString recordFieldOf(const CopySlot& slot) { return QStringLiteral("FRM:") + slot.name; }

}  // namespace

void copyOut(const RecordBuffer& certificate) {
    for (const HeaderSlot& header : kHeaderSlots)
        (COPYBUFFERHEADER.*header.own).assign(certificate.fieldBytes(header.field));
    // The day, month and year pass through the shared DAY, MES and GOD and not through the header,
    // so copyBack always takes them from there.
    DAY.set(certificate.number(FRM_DAY));
    MES.assign(certificate.fieldBytes(FRM_MES));
    GOD.set(certificate.number(FRM_GOD));
    COPYBUFFERHEADER.DATAVV.set(certificate.date(FRM_DATAVV));
    COPYBUFFERHEADER.filled = true;
    for (const CopySlot& slot : copySlots()) {
        const text::ValueRef target = COPYBUFFER.slot(slot.name);
        text::assignFixed(target.bytes, target.width, certificate.fieldBytes(recordFieldOf(slot)));
    }
}

void copyBack(RecordBuffer& certificate) {
    for (const HeaderSlot& header : kHeaderSlots) {
        const HeaderLine& source = COPYBUFFERHEADER.filled ? COPYBUFFERHEADER.*header.own : *header.issuerLine;
        certificate.setTextBytes(header.field, source.bytes());
    }
    certificate.setNumber(FRM_DAY, DAY.value());
    certificate.setTextBytes(FRM_MES, MES.bytes());
    certificate.setNumber(FRM_GOD, GOD.value());
    certificate.setDate(FRM_DATAVV, COPYBUFFERHEADER.filled ? COPYBUFFERHEADER.DATAVV.value() : DATAV.value());
    for (const CopySlot& slot : copySlots())
        certificate.setTextBytes(recordFieldOf(slot), COPYBUFFER.slot(slot.name).raw());
}

}  // namespace kv
