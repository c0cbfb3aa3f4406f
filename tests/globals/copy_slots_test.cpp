// The copy buffer keeps every copied field of a certificate whole.
#include "data/table_layouts.h"
#include "globals/copy_buffer.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(CopyBuffer, HoldsEverySlotAtLeastAsWideAsItsField) {
    EXPECT_EQ(copySlots().size(), 97u);
    for (const CopySlot& slot : copySlots()) {
        const FieldDef* field = forma1Layout().field(QStringLiteral("FRM:") + slot.name);
        ASSERT_NE(field, nullptr) << slot.name.toStdString();
        EXPECT_GE(slot.width, field->width) << slot.name.toStdString();
    }
}

}  // namespace
}  // namespace kv
