#pragma once
// The frame's toolbar while an update form is its window's toolbar target:
// tips and enabled buttons by the form's request, and the presses that
// save and move on (insert, and in a change the navigation buttons), help
// and nothing else. The history button is the form's own (RESTOREFIELD).
#include "platform/window/toolbar.h"

#include <cstdint>
#include <optional>

namespace kv::window {

class TOOLBARUPDATECLASS : public ToolbarTarget {
public:
    // Called when the form attaches it (UpdateFormManager::ADDITEM): the
    // form's window, not owned, whose help button it watches.
    void INIT(Window& window, std::uint8_t request, bool history);

    // Sets the tips and enabled states of the frame's buttons by REQUEST.
    void TAKETOOLBAR() override;
    // An enabled save button: VCRREQUEST := the button, then the form
    // completes as for OK. Help presses F1 into the window. A button that
    // TAKETOOLBAR does not enable does nothing.
    void TAKETOOLBAREVENT(int button, WINDOWMANAGER& manager) override;

    int HELPBUTTON = 0;           // the form's help button; 0 = none
    std::uint8_t REQUEST = 0;     // the form's ORIGINALREQUEST
    bool HISTORY = false;         // a history key is set

private:
    // Whether TAKETOOLBAR enables the button, disables it, or leaves it be.
    std::optional<bool> stateOf(int button) const;
    bool helpUsable() const;

    Window* window_ = nullptr;  // not owned
};

}  // namespace kv::window
