#pragma once
// The history an update form keeps for its history key: for each record
// buffer registered, a copy of the whole record as it was when a form of the
// same editor was last completed, and which control shows which field.
#include <vector>

namespace kv::window {

// Where one field lies in its record, in bytes.
struct FieldSpan {
    int offset = 0;
    int width = 0;
};

// A record buffer as the form sees it: its bytes and where each field lies.
struct FormRecord {
    char* bytes = nullptr;          // not owned: the thread's record buffer
    int size = 0;                   // bytes
    std::vector<FieldSpan> fields;  // field number n at index n - 1
};

class RecordHistory {
public:
    // A record and its history copy, which has the record's layout; neither
    // is owned, both must outlive this.
    void addFile(const FormRecord& record, char* history);
    // A control that shows field number field of the record added last.
    // Throws std::logic_error before any record, std::out_of_range for a
    // field the record does not have.
    void addField(int control, int field);

    // Copies every record whole into its history copy.
    void save();
    bool has(int control) const;
    // Copies the control's field from the history copy into the record;
    // nothing for a control without an entry.
    void restore(int control);
    // The controls with an entry, in the order they were added.
    std::vector<int> controls() const;

private:
    struct File {
        FormRecord record;
        char* history;  // not owned
    };
    struct Field {
        int control;
        std::size_t file;  // index into files_
        FieldSpan span;
    };
    std::vector<File> files_;
    std::vector<Field> fields_;
};

}  // namespace kv::window
