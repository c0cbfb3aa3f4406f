#pragma once
// A thread's record buffer as a report run reads it: the buffer its table's
// file manager reads into, and its fields by name in any letter case.
#include "data/record_buffer.h"
#include "platform/report/report_inputs.h"

namespace kv {

class RecordForReport : public report::ReportRecord {
public:
    // record: the thread's; not owned, outlives this.
    explicit RecordForReport(RecordBuffer& record) : record_(record) {}
    char* bytes() override { return record_.data(); }
    std::optional<text::ValueRef> field(QStringView name) override {
        if (!record_.layout().field(name)) return std::nullopt;
        return record_.ref(name);
    }

private:
    RecordBuffer& record_;
};

}  // namespace kv
