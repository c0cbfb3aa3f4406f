/*
 * Builds the two-list browse window the browse tests drive: a layout, two related test tables, and
 * a window manager that logs each update or print procedure call and hands it to a test-supplied
 * editor. Tables creates both files, links them with a cascading relation and opens the parent.
 * ListManager::INIT wires both lists, their buttons, locators and the toolbar. ListRun runs the
 * window on its own logical thread and sets the window and manager pointers only while that
 * thread's RUN is executing, so the accessors are usable only between start returning and close.
 */
#include "tests/browse/list_window.h"

#include "platform/window/layout.h"

#include <gtest/gtest.h>

namespace kv::browse::test {

using namespace kv::window;
using text::ValueKind;

namespace {

const char* const kListLayout = R"({
 "procedure": "Lists",
 "window": {"caption": "Lists", "at": [null, null, 200, 200], "kind": "window", "resizable": true,
            "font": {"name": "Arial", "size": 8}},
 "controls": [
  {"number": 1, "label": "?PARENTS", "kind": "list", "at": [5, 5, 150, 70], "color": "0408000h",
   "background": "0E6FFE6h", "lineHeight": 10, "selectedColor": "00080FFh", "selectedBackground": "0CCFFFFh",
   "columns": [{"field": "P:NUM", "width": 40, "align": "right", "indent": 6, "header": "No", "picture": "n_6"},
               {"field": "P:NAME", "width": 60, "align": "left", "header": "Name", "headerAlign": "left", "picture": "s8"}]},
  {"number": 2, "label": "?INSERT:P", "kind": "button", "at": [5, 80, 30, 12], "text": "Add"},
  {"number": 3, "label": "?CHANGE:P", "kind": "button", "at": [40, 80, 30, 12], "text": "Change", "default": true},
  {"number": 4, "label": "?DELETE:P", "kind": "button", "at": [75, 80, 30, 12], "text": "Delete"},
  {"number": 5, "label": "?PRINT:P", "kind": "button", "at": [110, 80, 30, 12], "text": "Print"},
  {"number": 6, "label": "?CHILDREN", "kind": "list", "at": [5, 100, 150, 60], "lineHeight": 10,
   "columns": [{"field": "C:NUM", "width": 40, "align": "right", "header": "No", "picture": "n_9b"},
               {"field": "C:NAME", "width": 60, "header": "Name", "picture": "s7"}]},
  {"number": 7, "label": "?INSERT:C", "kind": "button", "at": [5, 165, 30, 12], "text": "Add"},
  {"number": 8, "label": "?CHANGE:C", "kind": "button", "at": [40, 165, 30, 12], "text": "Change"},
  {"number": 9, "label": "?DELETE:C", "kind": "button", "at": [75, 165, 30, 12], "text": "Delete"},
  {"number": 10, "label": "?PRINT:C", "kind": "button", "at": [110, 165, 30, 12], "text": "Print"}
 ]})";

// Both keys start at offset 0 and match the NUM field spots of their records. The same values
// serve as file keys and as the parent-to-child relation link.
constexpr store::PackedField kParentKey{0, 4};
constexpr store::PackedField kChildKey{0, 5};

TestRecord parentRecord() {
    // Spots are kind, offset, width: the number covers bytes 0..3 and the name bytes 4..11, so the
    // buffer is 12 bytes.
    return TestRecord({{QStringLiteral("P:NUM"), {ValueKind::Decimal, 0, 4}}, {QStringLiteral("P:NAME"), {ValueKind::Text, 4, 8}}});
}

// The number covers bytes 0..4 and the name bytes 5..11, so this buffer is also 12 bytes.
TestRecord childRecord() {
    return TestRecord({{QStringLiteral("C:NUM"), {ValueKind::Decimal, 0, 5}}, {QStringLiteral("C:NAME"), {ValueKind::Text, 5, 7}}});
}

// The file is handed the record's own bytes, so set and clear on the record change what INSERT
// writes. Tables declares its records before its files, so the records outlive the files.
// "PARENTS" becomes file name "parents" and key label "parents:k1".
void setUpFile(store::FileManager& file, const QString& table, TestRecord& record, store::PackedField key,
               errors::ErrorClass& errors) {
    file.INIT(table, errors);
    file.setName(table.toLower());
    file.setBuffer(record.bytes(), record.size());
    file.setCreate(true);
    file.ADDKEY(key, table.toLower() + QStringLiteral(":k1"));
}

}  // namespace

// The buffer spans to the furthest field end. For the parent record that is max(0+4, 4+8) = 12;
// any gap bytes stay zero because clear only fills fields.
TestRecord::TestRecord(std::map<QString, FieldSpot> fields) : fields_(std::move(fields)) {
    int size = 0;
    for (const auto& entry : fields_) size = std::max(size, entry.second.offset + entry.second.width);
    bytes_.resize(std::size_t(size));
    clear();
}

// Text fields are filled with spaces and all other fields with zero bytes, the same padding set
// gives names through leftJustified.
void TestRecord::clear() {
    for (const auto& [name, spot] : fields_)
        std::fill_n(bytes_.begin() + spot.offset, spot.width, spot.kind == ValueKind::Text ? ' ' : '\0');
}

std::optional<FieldSpot> TestRecord::field(const QString& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

// Returns the first field of that kind in map order, or an empty reference if there is none. The
// const_cast lets a const record expose its buffer through a ValueRef.
text::ValueRef TestRecord::valueOf(ValueKind kind) const {
    for (const auto& [name, spot] : fields_)
        if (spot.kind == kind) return {kind, spot.width, const_cast<char*>(bytes_.data()) + spot.offset};
    return {};
}

std::int64_t TestRecord::number() const { return valueOf(ValueKind::Decimal).number(); }

QString TestRecord::name() const { return valueOf(ValueKind::Text).text(); }

// Writes the number into every non-text field, and writes the name, space-padded to the width,
// into every text field.
void TestRecord::set(std::int64_t number, const QString& name) {
    for (const auto& [field, spot] : fields_) {
        const text::ValueRef value{spot.kind, spot.width, bytes_.data() + spot.offset};
        if (spot.kind == ValueKind::Text) value.setText(name.leftJustified(spot.width));
        else value.setNumber(number);
    }
}

// The records must exist before setUpFile takes their buffers. The relations are then built on the
// initialised files, and only the parent is opened here, matching the single CLOSE in the
// destructor.
Tables::Tables() : parentRecord(test::parentRecord()), childRecord(test::childRecord()) {
    setUpFile(parentFile, QStringLiteral("PARENTS"), parentRecord, kParentKey, errors);
    setUpFile(childFile, QStringLiteral("CHILDREN"), childRecord, kChildKey, errors);
    parent.INIT(parentFile, true);
    child.INIT(childFile, true);
    parent.ADDRELATION(child, store::RelationMode::Cascade, store::RelationMode::Cascade);
    parent.ADDRELATIONLINK(kParentKey, kChildKey);
    child.ADDRELATION(parent);
    parent.OPEN();
}

// Closes before killing, and kills the relation managers before the file managers they were
// initialised on.
Tables::~Tables() {
    parent.CLOSE();
    parent.KILL();
    child.KILL();
    parentFile.KILL();
    childFile.KILL();
}

// Uses the shared parent buffer, so it overwrites whatever the list last loaded there. A failed
// insert is reported but the position is still returned.
store::Position Tables::addParent(std::int64_t number, const QString& name) {
    parentRecord.set(number, name);
    EXPECT_EQ(parentFile.INSERT(), store::Outcome::Done);
    return parentFile.position();
}

store::Position Tables::addChild(std::int64_t number, const QString& name) {
    childRecord.set(number, name);
    EXPECT_EQ(childFile.INSERT(), store::Outcome::Done);
    return childFile.position();
}

ListManager::ListManager(Window& window, Tables& tables, std::vector<Call>& calls, Editor& editor)
    : WINDOWMANAGER(window), tables(tables), calls_(calls), editor_(editor) {}

// VCRREQUEST points at vcr so RUN can log whatever value vcr holds at each call. Procedures 1 and
// 2 update and 3 and 4 print. Children are ranged on the parent list after their sort order is
// added. The window opens only after every list and target is wired.
int ListManager::INIT() {
    const int level = WINDOWMANAGER::INIT();
    VCRREQUEST = &vcr;
    ADDITEM(toolbar_);
    parents.INIT(kParentList, tables.parent, tables.parentRecord, *this);
    parents.setUpdateButtons(kParentInsert, kParentChange, kParentDelete);
    parents.setUpdateProcedure(1);
    parents.setPrint(kParentPrint, 3);
    parents.ADDSORTORDER(&step_);
    parents.ADDLOCATOR(parentLocator_);
    children.INIT(kChildList, tables.child, tables.childRecord, *this);
    children.setUpdateButtons(kChildInsert, kChildChange, kChildDelete);
    children.setUpdateProcedure(2);
    children.setPrint(kChildPrint, 4);
    children.ADDSORTORDER();
    children.ADDRANGE(parents);
    children.ADDLOCATOR(childLocator_);
    toolbar_.ADDTARGET(parents);
    toolbar_.ADDTARGET(children);
    WINDOW().OPEN();
    OPENED = true;
    return level;
}

// Procedures 1 and 3 belong to the parent list and all others to the child list. The call
// snapshots the buffer's key and name and is logged before the editor runs. The editor's return
// value becomes RUN's result.
int ListManager::RUN(int number, int request) {
    const TestRecord& record = number == 1 || number == 3 ? tables.parentRecord : tables.childRecord;
    const Call call{number, request, record.number(), record.name(), vcr};
    calls_.push_back(call);
    return editor_(call, *this);
}

// Closes only when a thread was started and is still running, so a test that already called close
// posts nothing more.
ListRun::~ListRun() {
    if (thread_ != 0 && !kv::test::threadEnded(thread_)) close();
}

// The window and manager live on the thread's stack, so the pointers are cleared before that frame
// ends. If the window never opens, the ASSERT returns early and activate is skipped.
void ListRun::start() {
    thread_ = threads::START([this] {
        Window window(parseLayout(kListLayout, QStringLiteral("lists")), {});
        ListManager manager(window, tables_, calls, editor);
        window_ = &window;
        manager_ = &manager;
        manager.RUN();
        window_ = nullptr;
        manager_ = nullptr;
    }, 0);
    ASSERT_TRUE(kv::test::settleUntil([this] { return window_ && window_->isOpen(); }));
    kv::test::activate(*window_);
}

// Posts the close request only while the window exists, then waits until the thread has ended.
void ListRun::close() {
    if (window_) window_->post(EVENT_CloseWindow, 0, 0);
    EXPECT_TRUE(kv::test::settleUntil([this] { return kv::test::threadEnded(thread_); }));
}

// Column 1 is the name column. A page of b, c, d with c highlighted gives "b", "[c]", "d".
QStringList ListRun::lines(int list) {
    const ListModel& model = *static_cast<ListModel*>(view(list)->model());
    QStringList shown;
    for (int line = 0; line < model.rowCount(); ++line) {
        const QString name = model.text(line, 1);
        shown.append(line == model.highlighted() ? QLatin1Char('[') + name + QLatin1Char(']') : name);
    }
    return shown;
}

}  // namespace kv::browse::test
