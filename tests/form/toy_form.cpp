/*
 * A small update form over a one-table toy file, for driving the update form manager in tests.
 * ToyTable owns a record buffer of three fields, a decimal code and two ten-byte texts, bound to
 * the file and its relation, and ToyEditor configures the form from it. runToyEditor binds the
 * layout's entries to that same buffer, so the window, the history and the file all read and write
 * one record. Each ToyTable call opens the relation and closes it again.
 */
#include "tests/form/toy_form.h"

#include "platform/text/packed_decimal.h"
#include "platform/text/value_ref.h"
#include "platform/window/keycodes.h"
#include "platform/window/layout.h"
#include "platform/window/toolbar.h"

#include <ostream>

namespace kv::test {
namespace {

using namespace kv::window;

// Offsets and widths in the record: code is bytes 0..2, name 3..12, note 13..22.
constexpr FieldSpan kCode{0, 3}, kName{3, 10}, kNote{13, 10};

const char* const kToyLayout = R"({
 "procedure": "Toy",
 "window": {"caption": "Toy", "at": [null, null, 220, 140], "kind": "mdi", "resizable": true, "help": "ToyTopic"},
 "controls": [
  {"number": 1, "kind": "sheet", "at": [4, 4, 210, 100]},
  {"number": 2, "kind": "tab", "parent": 1, "text": "One"},
  {"number": 3, "kind": "tab", "parent": 1, "text": "Two"},
  {"number": 4, "kind": "entry", "parent": 2, "at": [10, 25, 60, 10], "use": "CODE", "picture": "n_5b", "readOnly": true},
  {"number": 5, "kind": "entry", "parent": 2, "at": [10, 40, 60, 10], "use": "NAME", "picture": "s10"},
  {"number": 6, "kind": "entry", "parent": 3, "at": [10, 25, 60, 10], "use": "NOTE", "picture": "s10", "required": true},
  {"number": 7, "kind": "button", "at": [10, 115, 40, 14], "text": "OK", "default": true},
  {"number": 8, "kind": "button", "at": [60, 115, 40, 14], "text": "Cancel"},
  {"number": 9, "kind": "button", "at": [110, 115, 40, 14], "text": "Help", "std": "help"}
 ]})";

// A value view onto record at the span's offset, as wide as the span; set and get go through such
// views, so it works on the record in place.
text::ValueRef field(char* record, FieldSpan span, text::ValueKind kind) { return {kind, span.width, record + span.offset}; }

ToyRecord valuesOf(const char* bytes) {
    // field takes a writable pointer; the values are only read here.
    char* record = const_cast<char*>(bytes);
    return {field(record, kCode, text::ValueKind::Decimal).number(), field(record, kName, text::ValueKind::Text).text(),
            field(record, kNote, text::ValueKind::Text).text()};
}

class ToyEditor : public UpdateFormManager {
public:
    ToyEditor(Window& window, ToyTable& table, const ToyHooks& hooks)
        : UpdateFormManager(window), table_(table), hooks_(hooks) {}

    int INIT() override {
        const int level = UpdateFormManager::INIT();
        FIRSTFIELD = toy::NAME;
        VCRREQUEST = &table_.vcr;
        ERRORS = &table_.errors;
        ADDITEM(toolbar_);
        HISTORYKEY = CtrlH;
        ADDHISTORYFILE({table_.record.data(), ToyTable::kSize, {kCode, kName, kNote}}, table_.history.data());
        ADDHISTORYFIELD(toy::CODE, 1);
        ADDHISTORYFIELD(toy::NAME, 2);
        ADDHISTORYFIELD(toy::NOTE, 3);
        ADDUPDATEFILE(table_.file);
        ADDITEM(toy::CANCEL, RESPONSE_Cancelled);
        // The relation is opened here and FILESOPENED is set, so KILL knows to close it.
        table_.relation.OPEN();
        FILESOPENED = true;
        PRIMARY = &table_.relation;
        cancelAction = CANCEL_Ask;
        OKCONTROL = toy::OK;
        // Anything but LEVEL_GoOn ends the form before its window opens.
        if (PRIMEUPDATE() != LEVEL_GoOn) return LEVEL_Done;
        WINDOW().OPEN();
        OPENED = true;
        toolbarForm_.HELPBUTTON = toy::HELP;
        // The toolbar form is added only once the window is open, with its help bound to the Help
        // button.
        ADDITEM(toolbarForm_);
        SETALERTS();
        return level;
    }

    int KILL() override {
        const int level = UpdateFormManager::KILL();
        // Closed only when the base KILL went on and INIT had opened the files.
        if (level == LEVEL_GoOn && FILESOPENED) table_.relation.CLOSE();
        return level;
    }

    void PRIMEFIELDS() override {
        // Cancelling from PRIMEFIELDS lets a test refuse a new record.
        if (hooks_.refuseInsert) RESPONSE = RESPONSE_Cancelled;
    }

    int TAKEWINDOWEVENT() override {
        const int level = UpdateFormManager::TAKEWINDOWEVENT();
        if (EVENT() == EVENT_OpenWindow && hooks_.onOpen) hooks_.onOpen(table_);
        return level;
    }

private:
    ToyTable& table_;
    const ToyHooks& hooks_;
    TOOLBARCLASS toolbar_;
    TOOLBARUPDATECLASS toolbarForm_;
};

}  // namespace

void PrintTo(const ToyRecord& record, std::ostream* out) {
    *out << '{' << record.code << ", \"" << record.name.toStdString() << "\", \"" << record.note.toStdString() << "\"}";
}

ToyTable::ToyTable() {
    // The buffer, the key on the code span and the relation are all set up before any OPEN;
    // set({}) then leaves the buffer holding an empty record.
    file.INIT(QStringLiteral("TOY"), errors);
    file.setName(QStringLiteral("toy"));
    file.setBuffer(record.data(), kSize);
    file.setCreate(true);
    file.ADDKEY({kCode.offset, kCode.width}, QStringLiteral("code"));
    relation.INIT(file, true);
    set({});
}

ToyTable::~ToyTable() {
    // Killed in reverse order of INIT: the relation before its file.
    relation.KILL();
    file.KILL();
}

void ToyTable::set(const ToyRecord& values) {
    field(record.data(), kCode, text::ValueKind::Decimal).setNumber(values.code);
    field(record.data(), kName, text::ValueKind::Text).setText(values.name);
    field(record.data(), kNote, text::ValueKind::Text).setText(values.note);
}

ToyRecord ToyTable::get() const { return valuesOf(record.data()); }

store::Position ToyTable::add(const ToyRecord& values) {
    // Each operation opens and closes the relation itself, so tests can call it between editor
    // runs.
    relation.OPEN();
    set(values);
    file.INSERT();
    // The position is taken before the relation is closed.
    const store::Position position = file.position();
    relation.CLOSE();
    return position;
}

void ToyTable::read(store::Position position) {
    relation.OPEN();
    // Fetched into record, so get() then answers the stored values.
    file.fetchPosition(position);
    relation.CLOSE();
}

std::vector<ToyRecord> ToyTable::stored() {
    relation.OPEN();
    std::vector<store::Row> rows;
    file.readRecordOrder(0, 100, rows);
    relation.CLOSE();
    std::vector<ToyRecord> result;
    // Rows are decoded with the same spans as the live buffer.
    for (const store::Row& row : rows) result.push_back(valuesOf(row.bytes.constData()));
    return result;
}

int runToyEditor(ToyTable& table, std::uint8_t request, const ToyHooks& hooks) {
    // Entries are resolved by their use name to views onto table.record, so typing changes the
    // table's buffer directly; an unknown use gets no value.
    Window window(parseLayout(kToyLayout, QStringLiteral("toy")), [&table](const QString& use) -> std::optional<text::ValueRef> {
        if (use == QLatin1String("CODE")) return field(table.record.data(), kCode, text::ValueKind::Decimal);
        if (use == QLatin1String("NAME")) return field(table.record.data(), kName, text::ValueKind::Text);
        if (use == QLatin1String("NOTE")) return field(table.record.data(), kNote, text::ValueKind::Text);
        return std::nullopt;
    });
    ToyEditor editor(window, table, hooks);
    // REQUEST is set before RUN; the editor's RUN result is answered as is.
    editor.REQUEST = request;
    return editor.RUN();
}

}  // namespace kv::test
