#pragma once
// The copy buffer's own slots: one program-wide text variable per copied
// field of a certificate, each at least as wide as its field, so that a copy
// out followed by a copy back returns every field whole. The slots live as
// long as the process and start blank.
#include "platform/text/value_ref.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace kv {

// One slot: the name of the field it holds ("F17" for FRM:F17) and its
// width in characters.
struct CopySlot {
    QString name;
    int width = 0;
};

// Every slot F1..F50 with the sub-fields of the table rows after their row,
// and F351, F352 after F35, in copying order.
const std::vector<CopySlot>& copySlots();

class CopyBuffer {
public:
    CopyBuffer();
    // Fills every slot with spaces over its whole width.
    void clear();
    // The slot of that name ("F2"), bound like any program-wide variable;
    // valid while the buffer lives. A name that is no slot is a programming
    // fault.
    text::ValueRef slot(const QString& name);

private:
    std::vector<QByteArray> storage_;  // one per copySlots() entry, in order
};

}  // namespace kv
