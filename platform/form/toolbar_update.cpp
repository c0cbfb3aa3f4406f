/*
 * Sets the frame toolbar's tips and enabled buttons from the form's request and history flag, and
 * turns presses into a save-and-move or an F1. stateOf is the one rule that both TAKETOOLBAR and
 * TAKETOOLBAREVENT apply. INIT must run first, since helpUsable needs the window.
 */
#include "platform/form/toolbar_update.h"

#include "platform/window/frame_toolbar.h"
#include "platform/window/keycodes.h"

#include <array>

namespace kv::window {
namespace {

struct ButtonTip {
    std::uint8_t request;
    int button;
    const char* tip;
};

// Tips are chosen by request alone. Any request other than insert or change sets no tip, so the
// frame keeps the tips it had.
constexpr std::array<ButtonTip, 9> kTips{{
    {REQUEST_Insert, TOOLBAR_INSERT, "Save record and add another"},
    {REQUEST_Insert, TOOLBAR_DOWN, "Save record and add another"},
    {REQUEST_Change, TOOLBAR_BOTTOM, "Save changes and go to last record"},
    {REQUEST_Change, TOOLBAR_TOP, "Save changes and go to first record"},
    {REQUEST_Change, TOOLBAR_PAGEDOWN, "Save changes and page down to record"},
    {REQUEST_Change, TOOLBAR_PAGEUP, "Save changes and page up to record"},
    {REQUEST_Change, TOOLBAR_DOWN, "Save changes and go to next record"},
    {REQUEST_Change, TOOLBAR_UP, "Save changes and go to previous record"},
    {REQUEST_Change, TOOLBAR_INSERT, "Save this record and add a new one"},
}};

// This relies on TOOLBAR_BOTTOM to TOOLBAR_UP being consecutive numbers.
bool savesAndMoves(int button) {
    return button == TOOLBAR_INSERT || (button >= TOOLBAR_BOTTOM && button <= TOOLBAR_UP);
}

}  // namespace

void TOOLBARUPDATECLASS::INIT(Window& window, std::uint8_t request, bool history) {
    window_ = &window;
    REQUEST = request;
    HISTORY = history;
}

bool TOOLBARUPDATECLASS::helpUsable() const {
    return window_ && HELPBUTTON != 0 && window_->hasControl(HELPBUTTON) &&
           window_->prop(HELPBUTTON, PROP_Disable) == 0;
}

std::optional<bool> TOOLBARUPDATECLASS::stateOf(int button) const {
    const bool editing = REQUEST == REQUEST_Insert || REQUEST == REQUEST_Change;
    // Outside insert and change, help is left as it is rather than disabled. A press of it then
    // does nothing, because of value_or(false).
    if (button == TOOLBAR_HELP) return editing ? std::optional<bool>(helpUsable()) : std::nullopt;
    if (button == TOOLBAR_HISTORY) return editing && HISTORY;
    switch (REQUEST) {
    case REQUEST_Insert: return button == TOOLBAR_INSERT || button == TOOLBAR_DOWN;
    case REQUEST_Change:
        // In a change, locate is left alone and its press is ignored.
        if (button == TOOLBAR_LOCATE) return std::nullopt;
        return savesAndMoves(button);
    default: return false;
    }
}

void TOOLBARUPDATECLASS::TAKETOOLBAR() {
    for (const ButtonTip& tip : kTips)
        if (tip.request == REQUEST) FrameToolbar::setTip(tip.button, QString::fromLatin1(tip.tip));
    // Walks every id from TOOLBAR_INSERT to TOOLBAR_HELP. A nullopt state leaves that button
    // untouched.
    for (int button = TOOLBAR_INSERT; button <= TOOLBAR_HELP; ++button)
        if (const std::optional<bool> enabled = stateOf(button)) FrameToolbar::setEnabled(button, *enabled);
}

void TOOLBARUPDATECLASS::TAKETOOLBAREVENT(int button, WINDOWMANAGER& manager) {
    if (!stateOf(button).value_or(false)) return;
    if (savesAndMoves(button)) {
        // The pressed button goes back to the caller through VCRREQUEST. Without it, the form
        // still completes.
        if (manager.VCRREQUEST) *manager.VCRREQUEST = button;
        manager.POSTCOMPLETED();
    } else if (button == TOOLBAR_HELP) {
        manager.WINDOW().PRESSKEY(F1Key);
    }
}

}  // namespace kv::window
