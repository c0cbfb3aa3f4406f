#pragma once
// The focus highlighting every window runs first in its TAKESELECTED: the
// control that gets the focus turns bold on light yellow (light red when it
// is required), and the control highlighted before gets its own look back.
// Each window procedure has its own instance, with its own three variables.
#include "platform/window/window.h"

#include <cstdint>

namespace kv {

inline constexpr std::int32_t HIGHLIGHT_REQUIRED = 0xBDBDFF;  // light red, 00BBGGRR
inline constexpr std::int32_t HIGHLIGHT_OTHER = 0xB7FFFF;     // light yellow
inline constexpr std::int32_t HIGHLIGHT_STYLE = 700;          // bold

class FocusHighlightClass {
public:
    // EVENT_Selected of control in window.
    void TAKESELECTED(window::Window& window, int control);

    std::int32_t SCFIELD = 0;  // the control that holds the highlight or last held it; 0 = none
    std::int32_t SCSTYLE = 0;  // its PROP_FontStyle before the highlight
    std::int32_t SCCOLOR = 0;  // its PROP_Color before the highlight (00BBGGRR)
};

}  // namespace kv
