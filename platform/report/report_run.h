#pragma once
// One run of a report over one table, step by step, free of windows.
//
// How a report procedure uses it: on its own thread, once the table is
// opened through the thread's relation manager (and its quick scan set as
// the procedure wishes),
//
//   const ReportLayout layout = loadReportLayout("List");  // kept for the run
//   ReportRun run(layout, relationManager, record, {
//       .uses = {Variable::program("HEADING", HEADING.ref()), Variable::field("REC:NAME"), ...},
//       .names = {Variable::program("number", NUMBER.ref())},
//       .detailBand = 18, .order = Order::Record, .filter = "number=rec:number"});
//
// (record: the thread's record buffer of the table as a ReportRecord)
// takes every program-wide variable it is given at once and parses the
// filter (a ReportError names what is wrong in the layout, the bindings or
// the filter). Then, on each timer event of the progress window,
//
//   switch (run.step(ReportRun::Budget{timeSlice})) { ... }
//
// reads records until the time slice is used, and the window shows
// run.percent(). Running: go on at the next event; Completed: the pages are
// ready, run.takePages() hands them to the preview; NoRecords: no record
// passed the filter ("No Records"); TableNotOpen and ReadFailed: the file
// manager has shown its message, and the run ends without pages. Cancel is
// simply no further step. The run switches the table's quick scan off when
// it is destroyed.
//
// Between steps the run holds no statement or transaction of the table.
// Where the filter pins the table's key to one value (a comparison
// "field = name" on the key's field that must hold), the run reads through
// the key: in key order only that value's records; in record order, for a
// value other than 0, that value's records, which the key holds in record
// order, so the same records come in the same order with the same
// percentages as from reading the whole table.
#include "platform/report/page_builder.h"
#include "platform/report/record_scan.h"
#include "platform/report/report_filter.h"
#include "platform/report/report_inputs.h"
#include "platform/report/run_progress.h"
#include "platform/store/relation_manager.h"

#include <QElapsedTimer>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

namespace kv::report {

enum class Order {
    Key,     // the table's key order; records whose key is 0 are not in it
    Record,  // the order the data file holds the records in
};

struct RunSettings {
    std::vector<Variable> uses{};   // the layout's use variables, in its binding order
    std::vector<Variable> names{};  // the names the filter may use besides the record's fields
    int detailBand = 0;             // the control number of the detail band printed per record
    Order order = Order::Record;
    QString filter{};               // empty: every record passes
    QString stepField{};            // the percentage's step form on this field; empty: the count form
};

class ReportRun {
public:
    // layout, table and record: not owned, outlive the run. record is the
    // record buffer table's file manager reads into. Throws ReportError.
    ReportRun(const ReportLayout& layout, store::RELATIONMANAGER& table, ReportRecord& record, RunSettings settings);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    struct Budget {
        std::chrono::milliseconds time{100};  // the time slice
        int records = INT_MAX;                // records read, passed or not
    };
    enum class State { Running, Completed, NoRecords, TableNotOpen, ReadFailed };

    // Reads records until the budget is used or the run ends; answers the
    // state it is in then. Once ended, a step changes nothing.
    State step(const Budget& budget);
    State state() const { return state_; }

    int percent() const { return progress_ ? progress_->percent() : 0; }
    std::int64_t passed() const { return passed_; }
    // After Completed: the pages, once.
    ReportPages takePages();

private:
    class LastRecord;

    bool begin();
    // Counts a record read against the step's budget; answers whether some is left.
    using BudgetLeft = std::function<bool()>;
    // The step form's upper limit: the step field of the last record that
    // passes, searched backwards; false while the budget ends first.
    bool findLastPassing(const BudgetLeft& budgetLeft);
    void take();
    void finish();
    std::int64_t stepValue() const;

    const ReportLayout& layout_;
    store::RELATIONMANAGER& table_;
    ReportRecord& record_;
    RunSettings settings_;
    RunInputs inputs_;
    ReportFilter filter_;
    const ReportBand* detail_;
    std::optional<text::ValueRef> stepField_;
    std::unique_ptr<LastRecord> last_;
    PageBuilder builder_;
    std::optional<RecordScan> scan_;
    std::optional<RecordScan> limitScan_;  // step form: backwards, until the last record passing
    std::optional<std::int64_t> high_;     // step form: the last passing record's step value
    std::optional<RunProgress> progress_;
    State state_ = State::Running;
    bool begun_ = false;
    std::int64_t passed_ = 0;
};

}  // namespace kv::report
