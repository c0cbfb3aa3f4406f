/*
 * Moves a highlight to the control that gains the focus and restores the control that had it.
 * TAKESELECTED first restores the look saved in SCFIELD, SCSTYLE and SCCOLOR. Then, for a visible,
 * enabled control of a listed kind, it saves that control's style and colour and applies the bold
 * style and a colour chosen by its required flag. Those three values are the only state, so each
 * call depends on the previous call on the same instance.
 */
#include "frame/focus_highlight.h"

#include <array>

namespace kv {
namespace {

using namespace kv::window;

// The kinds that take the highlight, and whether they need a drop-down.
struct HighlightedKind {
    int type;
    bool needsDrop;
};
// Combo and List qualify only when they have a drop-down; the other six listed kinds qualify
// always; unlisted types never do.
constexpr std::array<HighlightedKind, 8> kHighlighted{{
    {TYPE_Entry, false}, {TYPE_Spin, false},     {TYPE_Radio, false},     {TYPE_Combo, true},
    {TYPE_List, true},   {TYPE_DropCombo, false}, {TYPE_DropList, false}, {TYPE_Text, false},
}};

bool takesHighlight(const Window& window, int control) {
    const int type = window.prop(control, PROP_Type);
    for (const HighlightedKind& kind : kHighlighted)
        if (kind.type == type) return !kind.needsDrop || window.prop(control, PROP_Drop) > 0;
    return false;
}

}  // namespace

void FocusHighlightClass::TAKESELECTED(Window& window, int control) {
    // Restoring comes first, even when the new control will not take the highlight, so no old
    // highlight stays behind.
    if (SCFIELD != 0 && window.hasControl(SCFIELD)) {
        window.setProp(SCFIELD, PROP_Color, SCCOLOR);
        window.setProp(SCFIELD, PROP_FontStyle, SCSTYLE);
    }
    if (!window.hasControl(control)) return;
    if (window.prop(control, PROP_Hide) != 0 || window.prop(control, PROP_Disable) != 0) {
        // Forgetting SCFIELD here means the next call restores nothing.
        SCFIELD = 0;
        return;
    }
    if (!takesHighlight(window, control)) return;
    SCFIELD = control;
    SCSTYLE = window.prop(control, PROP_FontStyle);
    SCCOLOR = window.prop(control, PROP_Color);
    window.setProp(control, PROP_FontStyle, HIGHLIGHT_STYLE);
    window.setProp(control, PROP_Color, window.prop(control, PROP_Req) == 1 ? HIGHLIGHT_REQUIRED : HIGHLIGHT_OTHER);
}

}  // namespace kv
