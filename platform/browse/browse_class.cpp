/*
 * Drives a browse list. INIT checks the layout, builds the row source, pager and view, and wires
 * the right-click menu to the buttons. TAKEEVENT reads the first page once the window is open, and
 * after that it follows the parent's range. Every move or reread ends in shown, which loads the
 * highlighted row into the record buffer, repaints, and resets the button, menu and toolbar
 * states. ASK and PRINT refresh the ancestors' buffers before RUN. The parent, children and
 * toolbar-driver pointers are raw, so the destructor unlinks them.
 */
#include "platform/browse/browse_class.h"

#include "platform/window/event_queue.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/keycodes.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <array>
#include <utility>

namespace kv::browse {
namespace {

using namespace kv::window;
using store::KeyPoint;
using store::Outcome;

// The list whose toolbar target set the frame's buttons last; not owned.
const BrowseClass*& toolbarDriver() {
    // Static so that it outlives every list; a list clears it in its destructor and in KILL while
    // it is the driver.
    static const BrowseClass* driver = nullptr;
    return driver;
}

// What the frame's buttons say while a list drives them.
struct ButtonTip {
    int button;
    const char* tip;
};
constexpr std::array<ButtonTip, 11> kListTips{{
    {TOOLBAR_INSERT, "Insert a New Record"},
    {TOOLBAR_CHANGE, "Edit This Record"},
    {TOOLBAR_DELETE, "Delete This Record"},
    {TOOLBAR_SELECT, "Select This Record"},
    {TOOLBAR_BOTTOM, "Go to the Last Page"},
    {TOOLBAR_TOP, "Go to the First Page"},
    {TOOLBAR_PAGEDOWN, "Go to the Next Page"},
    {TOOLBAR_PAGEUP, "Go to the Prior Page"},
    {TOOLBAR_DOWN, "Go to the Next Record"},
    {TOOLBAR_UP, "Go to the Prior Record"},
    {TOOLBAR_LOCATE, "Locate record"},
}};

// The right-click menu's items, in order.
enum MenuItem { MenuInsert, MenuChange, MenuDelete, MenuPrint };

}  // namespace

// Unlinks both directions of the range: the parent forgets this list, and each child loses its
// parent, so rangeValue then gives that child nullopt.
BrowseClass::~BrowseClass() {
    if (parent_) std::erase(parent_->children_, this);
    for (BrowseClass* child : children_) child->parent_ = nullptr;
    if (toolbarDriver() == this) toolbarDriver() = nullptr;
}

void BrowseClass::INIT(int list, store::RELATIONMANAGER& relation, BrowseRecord& record, WINDOWMANAGER& manager) {
    list_ = list;
    relation_ = &relation;
    record_ = &record;
    manager_ = &manager;
    // The pointers are stored first because window() goes through manager_; a throw leaves
    // source_, pager_ and view_ empty.
    const ControlLayout* layout = window().layout().control(list);
    if (!layout || layout->type != TYPE_List)
        throw LayoutError(QStringLiteral("control %1 is no list").arg(list).toStdString());
    const ListLook look = listLookOf(*layout);
    const store::PackedField key = relation.file().keyComponent();
    std::vector<ShownColumn> columns;
    for (const ListColumn& column : look.columns) {
        const std::optional<FieldSpot> spot = record.field(column.field);
        if (!spot) throw LayoutError(QStringLiteral("list %1: no field %2").arg(list).arg(column.field).toStdString());
        // A column is flagged as the key column when its field covers exactly the key component's
        // bytes, with the same offset and the same width.
        columns.push_back({column, *spot, spot->offset == key.offset && spot->width == key.width});
    }
    source_ = std::make_unique<FileRowSource>(relation.file());
    pager_ = std::make_unique<Pager>(*source_);
    view_ = std::make_unique<ListView>(window(), list, look, std::move(columns));
    // The actions are indexed by MenuItem, so the view's menu must list insert, change, delete and
    // print in that order.
    const QList<QAction*> items = view_->menu()->actions();
    const std::array<std::pair<MenuItem, int*>, 4> itemButtons{
        {{MenuInsert, &insert_}, {MenuChange, &change_}, {MenuDelete, &delete_}, {MenuPrint, &print_}}};
    // The button is read through a pointer at trigger time, so buttons set after INIT still count;
    // each item posts EVENT_Accepted and takes the same path in TAKEEVENT as a click, and a 0
    // button does nothing.
    for (const auto& [item, button] : itemButtons)
        QObject::connect(items[item], &QAction::triggered, view_.get(), [this, button] {
            if (*button != 0) window().post(EVENT_Accepted, *button, 0);
        });
    manager.ADDITEM(*this);
}

void BrowseClass::setUpdateButtons(int insert, int change, int remove) {
    insert_ = insert;
    change_ = change;
    delete_ = remove;
}

void BrowseClass::setPrint(int button, int number) {
    print_ = button;
    printProcedure_ = number;
}

void BrowseClass::ADDSORTORDER(const STEPREALCLASS* step) { pager_->setStep(step); }

void BrowseClass::ADDRANGE(BrowseClass& parent) {
    parent_ = &parent;
    parent.children_.push_back(this);
}

void BrowseClass::setLineHeight(int dialogUnits) { view_->setLineHeight(dialogUnits); }

// Returns nullopt when the list is unranged; otherwise the parent's buffer key while the parent
// holds lines, and 0 while it holds none.
std::optional<std::int64_t> BrowseClass::rangeValue() const {
    if (!parent_) return std::nullopt;
    return parent_->holdsLines() ? parent_->file().keyValue() : 0;
}

// Control 0 means no button; a button counts only if the window has it and it is neither disabled
// nor hidden.
bool BrowseClass::buttonEnabled(int control) const {
    return control != 0 && window().hasControl(control) && window().prop(control, PROP_Disable) == 0 &&
           window().prop(control, PROP_Hide) == 0;
}

bool BrowseClass::highlightsDamaged() const {
    const store::Row* row = pager_->highlighted();
    return row && row->damaged;
}

// A damaged record can only be deleted.
bool BrowseClass::allowed(int request) const {
    switch (request) {
    // Insert needs only the parent to hold lines, because a new record can go into an empty list;
    // change, delete and print need this list to hold lines.
    case REQUEST_Insert: return buttonEnabled(insert_) && (!parent_ || parent_->holdsLines());
    case REQUEST_Change: return buttonEnabled(change_) && holdsLines() && !highlightsDamaged();
    case REQUEST_Delete: return buttonEnabled(delete_) && holdsLines();
    case REQUEST_Print: return buttonEnabled(print_) && holdsLines() && !highlightsDamaged();
    default: return false;
    }
}

// ---- events ----

int BrowseClass::TAKEEVENT() {
    // Before INIT, or while the window is closed, events are ignored.
    if (!manager_ || !window().isOpen()) return LEVEL_GoOn;
    // The first page is read on the first event after opening, once the view's visible line count
    // is known; later events only check the range.
    if (!filled_) fill();
    else follow();
    const int field = FIELD();
    if (field == list_) {
        if (EVENT() == EVENT_AlertKey) takeKey(KEYCODE());
        else if (EVENT() == EVENT_NewSelection) takeNewSelection();
    } else if (EVENT() == EVENT_Accepted && field != 0) {
        // Matched in insert, change, delete, print order, so a control given two roles acts as the
        // first of them.
        if (field == insert_) ASK(REQUEST_Insert);
        else if (field == change_) ASK(REQUEST_Change);
        else if (field == delete_) ASK(REQUEST_Delete);
        else if (field == print_) PRINT();
    }
    return LEVEL_GoOn;
}

void BrowseClass::fill() {
    filled_ = true;
    pager_->setLines(view_->visibleLines());
    pager_->setRange(rangeValue());
    pager_->first();
    shown();
}

void BrowseClass::follow() {
    const std::optional<std::int64_t> range = rangeValue();
    // Comparing optionals means an unranged list never rereads here, and neither does a ranged one
    // whose parent key is unchanged.
    if (range == pager_->range()) return;
    pager_->setRange(range);
    pager_->first();
    shown();
}

void BrowseClass::takeKey(int keycode) {
    switch (keycode) {
    case UpKey: move(&Pager::previous); return;
    case DownKey: move(&Pager::next); return;
    case PgUpKey: move(&Pager::pageUp); return;
    case PgDnKey: move(&Pager::pageDown); return;
    case HomeKey:
    case CtrlBit | HomeKey: move(&Pager::first); return;
    case EndKey:
    case CtrlBit | EndKey: move(&Pager::last); return;
    case InsertKey: ASK(REQUEST_Insert); return;
    case DeleteKey: ASK(REQUEST_Delete); return;
    case CtrlBit | EnterKey: ASK(REQUEST_Change); return;
    case EnterKey: pressDefaultButton(); return;
    default: break;
    }
    // Only the low byte is compared, so a mouse code with higher bits such as CtrlBit still counts
    // as that click.
    const int mouse = keycode & 0xFF;
    if (mouse == MouseLeft || mouse == MouseLeft2 || mouse == MouseRight) {
        takeClick(keycode);
        return;
    }
    // Any other key goes to the locator; once it yields a key value, the pager moves to the
    // nearest record.
    if (!locator_) return;
    if (const std::optional<std::int64_t> key = locator_->TAKEKEY(keycode)) {
        pager_->locate(*key);
        shown();
    }
}

void BrowseClass::takeClick(int keycode) {
    const std::optional<ListView::Click> click = view_->takeClick(keycode);
    if (!click) return;
    const std::vector<store::Row>& page = pager_->page();
    // The click is matched against the page's rows by position; a click below the last row finds
    // none and leaves the highlight as it is.
    const auto row = std::find_if(page.begin(), page.end(),
                                  [&](const store::Row& r) { return r.position == click->position; });
    const bool onLine = row != page.end();
    if (onLine) {
        if (locator_) locator_->RESET();
        pager_->select(int(row - page.begin()));
        shown();
    }
    const int mouse = keycode & 0xFF;
    // A double-click changes only on a row, while a right-click opens the menu wherever the view
    // reports a click.
    if (mouse == MouseLeft2 && onLine) ASK(REQUEST_Change);
    if (mouse == MouseRight) view_->menu()->popup(click->global);
}

void BrowseClass::takeNewSelection() {
    if (const std::optional<double> thumb = view_->takeDraggedThumb()) {
        if (locator_) locator_->RESET();
        pager_->locateThumb(*thumb);
        shown();
    }
    // A resized view fits a different number of lines, so the page is read again at the new count.
    if (view_->visibleLines() != pager_->lines()) {
        pager_->setLines(view_->visibleLines());
        pager_->reread();
        shown();
    }
}

void BrowseClass::move(Outcome (Pager::*step)()) {
    if (locator_) locator_->RESET();
    ((*pager_).*step)();
    shown();
}

// False for any button other than the six navigation ones, so callers can tell a move from any
// other button.
bool BrowseClass::moveFor(int toolbarButton) {
    switch (toolbarButton) {
    case TOOLBAR_BOTTOM: move(&Pager::last); return true;
    case TOOLBAR_TOP: move(&Pager::first); return true;
    case TOOLBAR_PAGEDOWN: move(&Pager::pageDown); return true;
    case TOOLBAR_PAGEUP: move(&Pager::pageUp); return true;
    case TOOLBAR_DOWN: move(&Pager::next); return true;
    case TOOLBAR_UP: move(&Pager::previous); return true;
    default: return false;
    }
}

void BrowseClass::pressDefaultButton() {
    // The first default button in layout order that is enabled gets clicked; with none, Enter does
    // nothing.
    for (const ControlLayout& c : window().layout().controls)
        if (c.type == TYPE_Button && c.isDefault && buttonEnabled(c.number))
            if (auto* button = qobject_cast<QAbstractButton*>(window().widget(c.number))) {
                button->click();
                return;
            }
}

// ---- calls ----

void BrowseClass::ASK(int request) {
    if (!allowed(request)) return;
    window().UPDATE();
    // A null VCRREQUEST makes the loop run once.
    std::int32_t* vcr = manager_->VCRREQUEST;
    for (;;) {
        // Every round first refreshes the ancestors' buffers, so the called procedure sees the
        // records the parent lists highlight.
        for (BrowseClass* parent = parent_; parent; parent = parent->parent_) parent->UPDATEBUFFER();
        if (request == REQUEST_Insert) PRIMERECORD();
        else if (!readHighlighted()) break;
        const std::optional<KeyPoint> before =
            pager_->highlighted() ? std::optional(pointOf(*pager_->highlighted())) : std::nullopt;
        const int line = pager_->line();
        if (vcr) *vcr = 0;
        const int response = manager_->RUN(updateProcedure_, request);
        takeResponse(request, response, before, line);
        // Reads and clears in one step, so a button never carries over into the next round.
        const int button = vcr ? std::exchange(*vcr, 0) : 0;
        if (button == 0) break;
        // A toolbar insert, or Down while inserting, gives another blank record rather than a
        // move.
        if (button == TOOLBAR_INSERT || (button == TOOLBAR_DOWN && request == REQUEST_Insert)) {
            request = REQUEST_Insert;
            if (!allowed(request)) break;
            continue;
        }
        // Other buttons move the list and repeat the same request; an unknown button, or a request
        // now disallowed (for example, the list emptied), ends the loop.
        if (!moveFor(button) || !allowed(request)) break;
    }
    // The children read again, since this list's buffer, which is their range source, may now hold
    // another record.
    for (BrowseClass* child : children_) child->readAgain();
    window().post(EVENT_NewSelection, list_, 0);
    window().SELECT(list_);
}

void BrowseClass::PRINT() {
    if (!allowed(REQUEST_Print)) return;
    window().UPDATE();
    for (BrowseClass* parent = parent_; parent; parent = parent->parent_) parent->UPDATEBUFFER();
    if (!readHighlighted()) return;
    manager_->RUN(printProcedure_, REQUEST_Print);
}

void BrowseClass::readAgain() {
    const std::optional<std::int64_t> range = rangeValue();
    // A changed range restarts at the first record; an unchanged one keeps its place and only
    // refreshes the page.
    if (range != pager_->range()) {
        pager_->setRange(range);
        pager_->first();
    } else {
        pager_->reread();
    }
    shown();
    for (BrowseClass* child : children_) child->readAgain();
}

// A damaged row is loaded as the list read it; a sound one is fetched again by position, so the
// buffer holds the stored record.
void BrowseClass::UPDATEBUFFER() {
    const store::Row* row = pager_->highlighted();
    if (!row) return;
    if (row->damaged)
        loadRow(*row);
    else
        file().fetchPosition(row->position);
}

// A damaged record gives a cleared buffer its key value alone.
void BrowseClass::loadRow(const store::Row& row) {
    if (row.damaged) record_->clear();
    file().load(row);
}

void BrowseClass::PRIMERECORD() {
    record_->clear();
    // For a ranged list, the range is written as a decimal of the key's width at the key's offset;
    // an unranged list leaves the key cleared.
    if (const std::optional<std::int64_t> range = rangeValue()) {
        const store::PackedField key = file().keyComponent();
        text::ValueRef{text::ValueKind::Decimal, key.width, record_->bytes() + key.offset}.setNumber(*range);
    }
}

// The highlighted record as stored now; when it has gone, the list is read
// again and nothing is called. A damaged record, which can only be deleted,
// is taken as the list read it.
bool BrowseClass::readHighlighted() {
    const store::Row* row = pager_->highlighted();
    if (!row) return false;
    if (row->damaged) {
        loadRow(*row);
        return true;
    }
    const Outcome outcome = file().fetchPosition(row->position);
    // Only NotFound rereads the list; any other outcome except Done returns false and leaves the
    // list as it is.
    if (outcome == Outcome::NotFound) readAgain();
    return outcome == Outcome::Done;
}

void BrowseClass::takeResponse(int request, int response, std::optional<KeyPoint> before, int line) {
    // Only a completed insert or change highlights the buffer's record. Anything else returns to
    // the former highlight on the same screen line, or to the first record when there was none.
    const bool written = response == RESPONSE_Completed && (request == REQUEST_Insert || request == REQUEST_Change);
    if (written) pager_->highlight({file().keyValue(), file().position()}, line);
    else if (before) pager_->highlight(*before, line);
    else pager_->first();
    shown();
}

// ---- showing ----

void BrowseClass::shown() {
    // Keeps the record buffer on the highlighted record, so lists ranged on it follow at their
    // next event.
    if (const store::Row* row = pager_->highlighted()) loadRow(*row);
    view_->show(*pager_);
    setButtonStates();
    const ThreadEvents* events = ThreadEvents::of(window().thread());
    // Refreshes the toolbar only while this list drives it and its window is the thread's topmost,
    // so a background list leaves another window's toolbar alone.
    if (toolbarDriver() == this && events && events->topmost() == &window()) TAKETOOLBAR();
}

void BrowseClass::setProp(int control, Prop prop, int value) {
    if (control != 0 && window().hasControl(control) && window().prop(control, prop) != value)
        window().setProp(control, prop, value);
}

void BrowseClass::setButtonStates() {
    // Both flags are 0 or 1, so they combine with |: for example, a list with lines and a damaged
    // highlight disables change and print but not delete.
    const int empty = holdsLines() ? 0 : 1;
    const int damaged = highlightsDamaged() ? 1 : 0;
    setProp(change_, PROP_Disable, empty | damaged);
    setProp(delete_, PROP_Disable, empty);
    setProp(print_, PROP_Disable, empty | damaged);
    if (parent_) setProp(insert_, PROP_Disable, parent_->holdsLines() ? 0 : 1);
    const QList<QAction*> items = view_->menu()->actions();
    // Must come after the props above, because allowed reads the buttons' Disable state.
    items[MenuInsert]->setEnabled(allowed(REQUEST_Insert));
    items[MenuChange]->setEnabled(allowed(REQUEST_Change));
    items[MenuDelete]->setEnabled(allowed(REQUEST_Delete));
    items[MenuPrint]->setEnabled(allowed(REQUEST_Print));
}

// ---- the frame's toolbar ----

void BrowseClass::TAKETOOLBAR() {
    toolbarDriver() = this;
    for (const ButtonTip& tip : kListTips) FrameToolbar::setTip(tip.button, QString::fromLatin1(tip.tip));
    const bool holds = holdsLines();
    FrameToolbar::setEnabled(TOOLBAR_INSERT, allowed(REQUEST_Insert));
    FrameToolbar::setEnabled(TOOLBAR_CHANGE, allowed(REQUEST_Change));
    FrameToolbar::setEnabled(TOOLBAR_DELETE, allowed(REQUEST_Delete));
    FrameToolbar::setEnabled(TOOLBAR_SELECT, false);
    // Treats every code from TOOLBAR_BOTTOM through TOOLBAR_UP as a navigation button.
    for (int button = TOOLBAR_BOTTOM; button <= TOOLBAR_UP; ++button) FrameToolbar::setEnabled(button, holds);
    FrameToolbar::setEnabled(TOOLBAR_LOCATE, holds && locator_ != nullptr);
    FrameToolbar::setEnabled(TOOLBAR_HISTORY, false);
    FrameToolbar::setEnabled(TOOLBAR_HELP, false);
}

void BrowseClass::TAKETOOLBAREVENT(int button, WINDOWMANAGER&) {
    switch (button) {
    case TOOLBAR_INSERT: ASK(REQUEST_Insert); return;
    case TOOLBAR_CHANGE: ASK(REQUEST_Change); return;
    case TOOLBAR_DELETE: ASK(REQUEST_Delete); return;
    // Resets the locator and focuses the list, so typed keys reach the locator.
    case TOOLBAR_LOCATE:
        if (locator_) locator_->RESET();
        window().SELECT(list_);
        return;
    default:
        if (moveFor(button)) window().post(EVENT_NewSelection, list_, 0);
        return;
    }
}

void BrowseClass::KILL() {
    // Only gives up the toolbar; the parent and child links stay until destruction.
    if (toolbarDriver() == this) toolbarDriver() = nullptr;
}

}  // namespace kv::browse
