#pragma once
// A browse list: a list control over one table in key order, loaded a page
// at a time around its highlighted record, optionally held to one key value
// of a parent list's record (a range), with a locator, a scroll thumb, its
// insert, change, delete and print buttons, keys and right-click menu, and
// the frame's toolbar while it is its window's toolbar target.
//
// It keeps the thread's record buffer of its table holding the highlighted
// record, so that a list ranged on it follows it. It calls its update and
// print procedures through its window manager's RUN(number, request):
// - before a call the window stores its controls into their variables and
//   the list (and the lists it is ranged on) read their highlighted records
//   whole into the record buffers; an insert first clears the buffer and
//   fills the range field;
// - after the call the list reads its table again and highlights the record
//   now in the buffer (a completed insert or change) or the one highlighted
//   before (the nearest in key order when it is gone), posts itself
//   EVENT_NewSelection and takes the focus;
// - while the called window leaves VCRREQUEST set (a toolbar button pressed
//   in it), the list moves as the button says and calls again; it clears
//   VCRREQUEST before each call, so the loop ends when the called window
//   sets it no more.
//
// A damaged record (see store::DamagedRecords) is listed by its key value
// alone, in its own colour, and can only be deleted: change and print are
// disabled while it is highlighted.
#include "platform/browse/browse_record.h"
#include "platform/browse/list_view.h"
#include "platform/browse/locators.h"
#include "platform/browse/pager.h"
#include "platform/store/relation_manager.h"
#include "platform/window/toolbar.h"
#include "platform/window/window_manager.h"

#include <memory>
#include <optional>
#include <vector>

namespace kv::browse {

class BrowseClass : public window::WindowComponent, public window::ToolbarTarget {
public:
    BrowseClass() = default;
    ~BrowseClass() override;
    BrowseClass(const BrowseClass&) = delete;
    BrowseClass& operator=(const BrowseClass&) = delete;

    // Set-up, in this order, before the window opens; the list reads its
    // first page when the window has opened.
    //
    // list is the list control; relation the table's relation manager, whose
    // file manager reads the rows; record the thread's record of the table;
    // manager the window's, which calls the procedures. None is owned and
    // all must outlive the list. Attaches the list to manager (ADDITEM).
    // Throws window::LayoutError when the control is no list or a column
    // names a field that record does not have.
    void INIT(int list, store::RELATIONMANAGER& relation, BrowseRecord& record, window::WINDOWMANAGER& manager);
    // The list's insert, change and delete buttons; 0 for none.
    void setUpdateButtons(int insert, int change, int remove);
    // The number that RUN is called with for an insert, change or delete.
    void setUpdateProcedure(int number) { updateProcedure_ = number; }
    // The print button, and the number that RUN is called with for it.
    void setPrint(int button, int number);
    // Sorts by the table's key; with a step (not owned) the thumb stands
    // for the highlighted record's key value.
    void ADDSORTORDER(const STEPREALCLASS* step = nullptr);
    // The locator the typed keys go to; not owned.
    void ADDLOCATOR(LocatorClass& locator) { locator_ = &locator; }
    // Lists only the records whose key equals the key value of parent's
    // record buffer while parent holds lines, and nothing (with insert
    // disabled) while it holds none; reads again whenever that value
    // changes. An insert fills the key field with it. parent is not owned.
    void ADDRANGE(BrowseClass& parent);
    // Line height in dialog units.
    void setLineHeight(int dialogUnits);

    int list() const { return list_; }
    bool holdsLines() const { return pager_ && pager_->holdsLines(); }
    const Pager& pager() const { return *pager_; }
    ListView& view() const { return *view_; }

    // Asks the update procedure for REQUEST_Insert, REQUEST_Change or
    // REQUEST_Delete, as its button does; nothing while that is disabled.
    void ASK(int request);
    // Calls the print procedure with REQUEST_Print, as the print button does.
    void PRINT();
    // Reads the page again around the highlighted record.
    void readAgain();
    // Reads the highlighted record whole into the record buffer.
    void UPDATEBUFFER();
    // Clears the record buffer and fills the range field.
    void PRIMERECORD();

    int TAKEEVENT() override;
    void KILL() override;
    void TAKETOOLBAR() override;
    void TAKETOOLBAREVENT(int button, window::WINDOWMANAGER& manager) override;

private:
    window::Window& window() const { return manager_->WINDOW(); }
    store::FileManager& file() const { return relation_->file(); }
    std::optional<std::int64_t> rangeValue() const;
    bool buttonEnabled(int control) const;
    bool highlightsDamaged() const;
    bool allowed(int request) const;
    void loadRow(const store::Row& row);

    void fill();
    void follow();
    void takeKey(int keycode);
    void takeClick(int keycode);
    void takeNewSelection();
    void move(store::Outcome (Pager::*step)());
    bool moveFor(int toolbarButton);
    void pressDefaultButton();
    bool readHighlighted();
    void takeResponse(int request, int response, std::optional<store::KeyPoint> before, int line);
    void shown();
    void setButtonStates();
    void setProp(int control, window::Prop prop, int value);

    int list_ = 0;
    store::RELATIONMANAGER* relation_ = nullptr;  // not owned
    BrowseRecord* record_ = nullptr;              // not owned
    window::WINDOWMANAGER* manager_ = nullptr;    // not owned
    std::unique_ptr<FileRowSource> source_;
    std::unique_ptr<Pager> pager_;
    std::unique_ptr<ListView> view_;
    int insert_ = 0, change_ = 0, delete_ = 0, print_ = 0;  // controls
    int updateProcedure_ = 0, printProcedure_ = 0;
    LocatorClass* locator_ = nullptr;    // not owned
    BrowseClass* parent_ = nullptr;      // not owned
    std::vector<BrowseClass*> children_;  // not owned: the lists ranged on this one
    bool filled_ = false;
};

}  // namespace kv::browse
