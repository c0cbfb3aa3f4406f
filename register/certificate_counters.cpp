/*
 * Keeps KOL_SIM and VS_SIM in step with the counted text entries of the certificate window. The
 * constructor picks those entries once from the layout. focusArrived then sets the free count from
 * the field's stored text, and changeReported moves it one key code at a time. Both look the
 * control up through find, so a control outside the list leaves the globals untouched.
 */
#include "register/certificate_counters.h"

#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "platform/text/fixed_text.h"
#include "platform/window/keycodes.h"

#include <algorithm>

namespace kv {
namespace {

// The field a control counts, or nullptr when it is no counted entry.
const FieldDef* countedField(const window::ControlLayout& control) {
    // Only immediate entries report every change as it happens, which the step count depends on;
    // other control types are never counted.
    if (control.type != window::TYPE_Entry || !control.immediate) return nullptr;
    const FieldDef* field = forma1Layout().field(control.use);
    // A name the layout lacks, or a number or date field, has no text width to count against.
    if (!field || field->kind != FieldKind::Text) return nullptr;
    // The month and year of the herd list's date are immediate but never counted.
    if (field->name == QLatin1String("FRM:F351") || field->name == QLatin1String("FRM:F352")) return nullptr;
    return field;
}

}  // namespace

int freeCountStep(int keycode) {
    switch (keycode) {
    case window::DeleteKey:
    case window::BSKey: return +1;
    case window::MouseLeft:
    case window::LeftKey:
    case window::RightKey: return 0;
    default: return -1;
    }
}

// Trailing spaces are not counted, so a field of width 20 holding 5 bytes of text and then spaces
// gives 15, and a blank field gives the full width.
int freeCountOf(QByteArrayView text, int width) { return width - int(text::trimmedRight(text).size()); }

std::vector<CountedEntry> countedEntries(const window::WindowLayout& layout) {
    std::vector<CountedEntry> entries;
    for (const window::ControlLayout& control : layout.controls) {
        if (const FieldDef* field = countedField(control))
            entries.push_back({control.number, field->number, field->width});
    }
    return entries;
}

CertificateCounters::CertificateCounters(const window::WindowLayout& layout) : entries_(countedEntries(layout)) {}

const CountedEntry* CertificateCounters::find(int control) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [control](const CountedEntry& entry) { return entry.control == control; });
    // The pointer points into entries_, which is filled once in the constructor and never changed,
    // so it stays valid as long as the object lives.
    return it == entries_.end() ? nullptr : &*it;
}

void CertificateCounters::focusArrived(int control, const RecordBuffer& certificate) const {
    if (const CountedEntry* entry = find(control))
        KOL_SIM.set(freeCountOf(certificate.fieldBytes(entry->field), entry->width));
}

bool CertificateCounters::changeReported(int control, int keycode) const {
    const CountedEntry* entry = find(control);
    if (!entry) return false;
    // Starting from 15, a Backspace gives 16, a typed letter 14 and a Left arrow leaves 15.
    KOL_SIM.set(KOL_SIM.value() + freeCountStep(keycode));
    // VS_SIM is set here and not on focus, so it holds the entry's width only after the entry
    // reports its first change.
    VS_SIM.set(entry->width);
    return true;
}

}  // namespace kv
