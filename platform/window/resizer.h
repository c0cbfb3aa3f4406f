#pragma once
// Keeps a window's controls in place when the window is resized.
//
// Application strategy 0 moves and stretches every control in proportion to
// the window. Strategy 2 keeps each fixed-size control's size and its
// distances to the nearest horizontal and vertical edges of its parent, and
// stretches lists, panels, boxes, groups and sheets so that their right and
// bottom edges keep their distances to the parent's. A control's parent is
// the group or sheet it belongs to, else the panel, group or sheet declared
// before it that contains it (SETPARENTDEFAULTS), else the window.
#include "platform/window/window_manager.h"

#include <QRect>
#include <map>

namespace kv::window {

class WINDOWRESIZECLASS : public WindowComponent {
public:
    enum class Placement { Proportional, NearestEdges, FixedTopLeft };
    enum class Sizing { Proportional, Fixed, KeepRightBottom };

    explicit WINDOWRESIZECLASS(Window& window) : window_(window) {}

    // Records the window's and the controls' designed places. setMinSize
    // keeps the window from becoming smaller than designed, setMaxSize from
    // becoming larger.
    virtual void INIT(int appStrategy, bool setMinSize, bool setMaxSize);
    // Gives every control its parent by containment.
    void SETPARENTDEFAULTS();
    // Overrides the application strategy for one control.
    void SETSTRATEGY(int control, Placement placement, Sizing sizing);

    // Places every control for the window's present size.
    void RESIZE();
    // Takes the present places as the base for later resizing.
    void RESET();
    // The window's own reset leaves the base alone.
    void RESET(bool) override {}
    // EVENT_Sized resizes.
    int TAKEEVENT() override;

private:
    struct Item {
        QRect base;            // pixels, in the client area
        int parent = 0;        // control number; 0 = the window
        Placement placement = Placement::Proportional;
        Sizing sizing = Sizing::Proportional;
    };
    QRect current(int control) const;

    Window& window_;
    std::map<int, Item> items_;  // by control number; numbers of one window ascend in layout order too
    std::vector<int> order_;     // control order
    QSize baseSize_;
};

}  // namespace kv::window
