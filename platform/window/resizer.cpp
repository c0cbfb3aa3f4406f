/*
 * Places each control that lies directly in a window's client area by a per-control strategy
 * whenever the window's own size changes. INIT records every such control's designed rectangle and
 * the client size in control order, with a parent taken from the controls recorded before it;
 * SETPARENTDEFAULTS and SETSTRATEGY may then refine parents and strategies. RESIZE walks the
 * controls in that order, so a parent is placed before its children, and lays out each axis with
 * place() against the parent's old and new rectangles. RESET takes the present geometry as the new
 * base.
 */
#include "platform/window/resizer.h"

#include <QWidget>

namespace kv::window {
namespace {

// Types that strategy 2 stretches so that their right and bottom gaps stay; besides the containers
// this includes TYPE_Text.
bool stretches(int type) {
    return type == TYPE_List || type == TYPE_Panel || type == TYPE_Box || type == TYPE_Group ||
           type == TYPE_Sheet || type == TYPE_Text;
}

// Types that SETPARENTDEFAULTS may take as a parent when their rectangle holds another control's.
bool containsParent(int type) { return type == TYPE_Panel || type == TYPE_Group || type == TYPE_Sheet || type == TYPE_Box; }

// One axis of a control: start and length in the parent's old and new span.
int scaled(int value, int from, int to) { return from == 0 ? value : value * to / from; }

struct Axis {
    int start, length;  // the control's, relative to nothing: absolute client pixels
};

// offset is the gap to the parent's near edge and farGap the gap to its far edge, both as
// designed. Example: parent 0..200 becoming 0..300, control at 150 with length 30, so offset 150
// and farGap 20; NearestEdges keeps the smaller far gap, start 300 − 20 − 30 = 250, while
// Proportional scales 150 to 225 by integer division.
Axis place(Axis control, Axis parentBefore, Axis parentAfter, WINDOWRESIZECLASS::Placement placement,
           WINDOWRESIZECLASS::Sizing sizing) {
    using Placement = WINDOWRESIZECLASS::Placement;
    using Sizing = WINDOWRESIZECLASS::Sizing;
    const int offset = control.start - parentBefore.start;
    const int farGap = (parentBefore.start + parentBefore.length) - (control.start + control.length);
    int length = control.length;
    if (sizing == Sizing::Proportional) length = scaled(control.length, parentBefore.length, parentAfter.length);
    int start = parentAfter.start + offset;
    if (placement == Placement::Proportional)
        start = parentAfter.start + scaled(offset, parentBefore.length, parentAfter.length);
    else if (placement == Placement::NearestEdges && farGap < offset)
        start = parentAfter.start + parentAfter.length - farGap - length;
    // The length follows from the final start so the far gap stays: start 10, farGap 10 and a new
    // span of 300 give 280; a negative result is clamped to 0 below.
    if (sizing == Sizing::KeepRightBottom) length = parentAfter.start + parentAfter.length - farGap - start;
    return {start, std::max(length, 0)};
}

}  // namespace

void WINDOWRESIZECLASS::INIT(int appStrategy, bool setMinSize, bool setMaxSize) {
    items_.clear();
    order_.clear();
    QWidget* client = window_.clientWidget();
    baseSize_ = client->size();
    for (int number : window_.controlNumbers()) {
        QWidget* widget = window_.widget(number);
        if (!widget || widget->parentWidget() != client) continue;
        Item item;
        item.base = widget->geometry();
        // Only an ancestor already recorded can be the parent, so every parent precedes its
        // children in order_; ancestors that are not direct children of the client are passed
        // over.
        for (int parent = window_.layout().control(number)->parent; parent != 0;
             parent = window_.layout().control(parent)->parent)
            if (items_.count(parent)) {
                item.parent = parent;
                break;
            }
        // Strategy 2 chooses by type; any other strategy leaves the proportional defaults of Item.
        if (appStrategy == 2) {
            const bool stretchy = stretches(window_.prop(number, PROP_Type));
            item.placement = stretchy ? Placement::FixedTopLeft : Placement::NearestEdges;
            item.sizing = stretchy ? Sizing::KeepRightBottom : Sizing::Fixed;
        }
        items_[number] = item;
        order_.push_back(number);
    }
    QWidget* top = window_.placementWidget();
    // The limits are the placement widget's size at the time INIT runs.
    if (setMinSize) top->setMinimumSize(top->size());
    if (setMaxSize) top->setMaximumSize(top->size());
}

void WINDOWRESIZECLASS::SETPARENTDEFAULTS() {
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Item& item = items_[order_[i]];
        if (item.parent != 0) continue;
        // Walks backwards, so the nearest earlier container whose rectangle holds the control
        // becomes its parent.
        for (std::size_t j = i; j-- > 0;) {
            const int candidate = order_[j];
            if (containsParent(window_.prop(candidate, PROP_Type)) && items_[candidate].base.contains(item.base)) {
                item.parent = candidate;
                break;
            }
        }
    }
}

void WINDOWRESIZECLASS::SETSTRATEGY(int control, Placement placement, Sizing sizing) {
    auto it = items_.find(control);
    // A control that INIT did not record is ignored.
    if (it == items_.end()) return;
    it->second.placement = placement;
    it->second.sizing = sizing;
}

void WINDOWRESIZECLASS::RESIZE() {
    const QSize now = window_.clientWidget()->size();
    std::map<int, QRect> placed;
    for (int number : order_) {
        const Item& item = items_[number];
        // A top-level item measures against the client area as recorded and as it is now; a child
        // measures against its parent's base and the rectangle given to the parent earlier in this
        // pass.
        const QRect before = item.parent == 0 ? QRect(QPoint(0, 0), baseSize_) : items_[item.parent].base;
        const QRect after = item.parent == 0 ? QRect(QPoint(0, 0), now) : placed[item.parent];
        const Axis x = place({item.base.x(), item.base.width()}, {before.x(), before.width()},
                             {after.x(), after.width()}, item.placement, item.sizing);
        const Axis y = place({item.base.y(), item.base.height()}, {before.y(), before.height()},
                             {after.y(), after.height()}, item.placement, item.sizing);
        const QRect rect(x.start, y.start, x.length, y.length);
        placed[number] = rect;
        if (QWidget* widget = window_.widget(number)) widget->setGeometry(rect);
    }
}

void WINDOWRESIZECLASS::RESET() {
    baseSize_ = window_.clientWidget()->size();
    for (auto& [number, item] : items_)
        if (QWidget* widget = window_.widget(number)) item.base = widget->geometry();
}

int WINDOWRESIZECLASS::TAKEEVENT() {
    // Only the window's own size change (field 0) lays the controls out; the event goes on to the
    // other components in every case.
    if (EVENT() == EVENT_Sized && FIELD() == 0) RESIZE();
    return LEVEL_GoOn;
}

}  // namespace kv::window
