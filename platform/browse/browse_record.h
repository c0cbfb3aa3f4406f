#pragma once
// What a list needs to know of its table's record: the thread's record
// buffer that it reads the highlighted record into and primes for an
// insert, and where the fields its columns show lie in a record.
#include "platform/text/value_ref.h"

#include <QString>
#include <optional>

namespace kv::browse {

// A field's place in a record.
struct FieldSpot {
    text::ValueKind kind = text::ValueKind::Text;
    int offset = 0;  // bytes from the start of the record
    int width = 0;   // bytes
};

class BrowseRecord {
public:
    virtual ~BrowseRecord() = default;
    // The thread's record buffer of the table, the one its file manager
    // reads into; owned by the thread.
    virtual char* bytes() = 0;
    // Texts to spaces, numbers and dates to 0.
    virtual void clear() = 0;
    // A field named as a layout's column names it ("FRM:NOMSV"); nullopt
    // when the record has no such field.
    virtual std::optional<FieldSpot> field(const QString& name) const = 0;
};

}  // namespace kv::browse
