#pragma once
// A toy table and an update window over it, configured the way an editor
// configures the update form. The table TOY has one record kind of 23
// bytes: CODE (packed, 3 bytes, the key), NAME (text 10), NOTE (text 10).
// Its window "Toy" has a sheet with two tabs: the read-only entry 4 (CODE)
// and the entry 5 (NAME) on the first, the required entry 6 (NOTE) on the
// second; OK 7, Cancel 8 and Help 9 below.
#include "platform/errors/error_class.h"
#include "platform/form/update_form.h"
#include "platform/store/relation_manager.h"

#include <QString>
#include <array>
#include <functional>

namespace kv::test {

namespace toy {
inline constexpr int CODE = 4, NAME = 5, NOTE = 6, OK = 7, CANCEL = 8, HELP = 9;
inline constexpr int SHEET = 1;
}  // namespace toy

struct ToyRecord {
    qint64 code = 0;
    QString name;
    QString note;
    bool operator==(const ToyRecord&) const = default;
};
void PrintTo(const ToyRecord& record, std::ostream* out);

// What one logical thread has of the table; its connections open when the
// form or a job opens the relation manager.
struct ToyTable {
    static constexpr int kSize = 23;  // bytes

    ToyTable();
    ~ToyTable();
    ToyTable(const ToyTable&) = delete;
    ToyTable& operator=(const ToyTable&) = delete;

    void set(const ToyRecord& values);  // into the record buffer
    ToyRecord get() const;              // from the record buffer
    // Jobs for the table's thread.
    store::Position add(const ToyRecord& values);
    void read(store::Position position);  // into the record buffer
    std::vector<ToyRecord> stored();      // in record order

    std::array<char, kSize> record{};
    std::array<char, kSize> history{};
    errors::ErrorClass errors;
    store::FileManager file;
    store::RELATIONMANAGER relation;
    std::int32_t vcr = 0;  // the thread's navigation request
};

// What a test may add to the toy editor.
struct ToyHooks {
    // Runs once the window has opened, after the form's own handling.
    std::function<void(ToyTable&)> onOpen;
    // PRIMEFIELDS refuses the insert.
    bool refuseInsert = false;
};

// The toy editor: runs the window for request on the calling logical thread
// and answers the response. The table's relation manager is open meanwhile.
int runToyEditor(ToyTable& table, std::uint8_t request, const ToyHooks& hooks = {});

}  // namespace kv::test
