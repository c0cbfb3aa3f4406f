#pragma once
// The character counters of the certificate editor: while the officer types
// into a text entry of the certificate, the program-wide VS_SIM holds the
// entry's width and KOL_SIM how many characters of it are still free. The
// free count is exact when the focus arrives in the entry; after that it
// follows the key codes of the changes the entry reports, not the text, so
// pastes, selections and caret keys make it drift until the focus next
// arrives. Nothing clamps it.
#include "data/record_buffer.h"
#include "platform/window/layout.h"

#include <QByteArrayView>
#include <vector>

namespace kv {

// How one change reported by a counted entry moves the free count, by the
// key code recorded with it: +1 for Delete and Backspace, 0 for a left click
// and the Left and Right keys, -1 for any other code. The code is compared
// whole, so Shift+Delete or Ctrl+Left count as other codes.
int freeCountStep(int keycode);

// The free count when the focus arrives: width minus the characters of text
// once its trailing spaces are removed (leading and inner spaces count).
int freeCountOf(QByteArrayView text, int width);

struct CountedEntry {
    int control = 0;
    int field = 0;  // the number of its field in FRM:RECORD
    int width = 0;  // characters: the field's declared length
};

// The counted entries of the certificate window's layout, in control order:
// every immediate entry bound to a text field of FRM:RECORD, except the
// month and the year of the herd list's date (FRM:F351, FRM:F352).
std::vector<CountedEntry> countedEntries(const window::WindowLayout& layout);

// Keeps KOL_SIM and VS_SIM for the counted entries of one window.
class CertificateCounters {
public:
    explicit CertificateCounters(const window::WindowLayout& layout);

    // A control got the focus: for a counted entry, KOL_SIM becomes the free
    // count of its field in certificate. VS_SIM is left alone.
    void focusArrived(int control, const RecordBuffer& certificate) const;
    // A control reported a change of its text, caret or selection with
    // keycode: for a counted entry KOL_SIM moves by freeCountStep and VS_SIM
    // becomes the entry's width. True when the control is counted, and the
    // window is then to be redisplayed.
    bool changeReported(int control, int keycode) const;

private:
    const CountedEntry* find(int control) const;

    std::vector<CountedEntry> entries_;
};

}  // namespace kv
