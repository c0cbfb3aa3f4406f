/*
 * Runs a report over one table, step by step. The constructor binds the layout's use variables,
 * parses the filter, finds the detail band and checks the step field. Each step starts the scan on
 * the first call. In the step form it then searches backwards for the upper limit of the
 * percentage, and only then reads forwards. Each record that passes the filter goes to the page
 * builder and is kept by LastRecord. At the end, the last record passed is put back into the
 * buffer so the builder's closing footers print its values.
 */
#include "platform/report/report_run.h"

#include <cstring>

namespace kv::report {

// The record buffer's bytes of the last record passed, which the footers of
// a group that the next record breaks print, and the end of the report too.
class ReportRun::LastRecord : public RecordHistory {
public:
    LastRecord(char* buffer, int size) : buffer_(buffer), size_(size) {}

    void keep() { last_ = QByteArray(buffer_, size_); }
    // Puts the last record passed back into the buffer for good.
    void restore() { std::memcpy(buffer_, last_.constData(), std::size_t(size_)); }

    // Keeps the current bytes before laying the last record over them; showCurrent puts those
    // bytes back, so it must follow a showLast.
    void showLast() override {
        current_ = QByteArray(buffer_, size_);
        restore();
    }
    void showCurrent() override { std::memcpy(buffer_, current_.constData(), std::size_t(size_)); }

private:
    char* buffer_;  // not owned: the thread's record buffer
    int size_;      // bytes
    QByteArray last_, current_;
};

namespace {

// Throws ReportError when the layout has no detail band of that number.
const ReportBand& detailOf(const ReportLayout& layout, int number) {
    if (const ReportBand* band = layout.detail(number)) return *band;
    throw ReportError(
        QStringLiteral("Report layout %1 has no detail band %2").arg(layout.origin).arg(number).toStdString());
}

}  // namespace

// The initialisers read the member settings_, not the moved-from parameter. inputs_ must come
// before filter_ and builder_, which both use it, and member order guarantees this.
ReportRun::ReportRun(const ReportLayout& layout, store::RELATIONMANAGER& table, ReportRecord& record,
                     RunSettings settings)
    : layout_(layout),
      table_(table),
      record_(record),
      settings_(std::move(settings)),
      inputs_(record),
      filter_(settings_.filter, settings_.names, inputs_),
      detail_(&detailOf(layout, settings_.detailBand)),
      last_(std::make_unique<LastRecord>(record.bytes(), table.file().recordSize())),
      builder_(layout, inputs_.takeUses(layout, settings_.uses)) {
    builder_.setHistory(last_.get());
    // The step form needs a number or date field and key order, because the backward search for
    // its upper limit runs through the key.
    if (!settings_.stepField.isEmpty()) {
        stepField_ = record.field(settings_.stepField);
        if (!stepField_ || stepField_->kind == text::ValueKind::Text)
            throw ReportError(QStringLiteral("Report layout %1: the step field \"%2\" is no number field of the record")
                                  .arg(layout.origin, settings_.stepField)
                                  .toStdString());
        if (settings_.order != Order::Key)
            throw ReportError(
                QStringLiteral("Report layout %1: the step form needs key order").arg(layout.origin).toStdString());
    }
}

ReportRun::~ReportRun() { table_.SETQUICKSCAN(false, true); }

ReportRun::State ReportRun::step(const Budget& budget) {
    if (state_ != State::Running) return state_;
    QElapsedTimer clock;
    clock.start();
    if (!begun_ && !begin()) return state_;
    int read = 0;
    // Counts every record read, passed or not. With Budget::records = 1, the first call gives
    // ++read == 1, which is not less than 1, so exactly one record is read.
    const BudgetLeft budgetLeft = [&] { return ++read < budget.records && clock.elapsed() < budget.time.count(); };
    // The forward read waits until the upper limit is known, which may take several steps.
    if (limitScan_ && !findLastPassing(budgetLeft)) return state_;
    const RecordScan::Read result = scan_->read([&] {
        if (filter_.passes()) take();
        return budgetLeft();
    });
    if (result == RecordScan::Read::Failed) state_ = State::ReadFailed;
    if (result == RecordScan::Read::End) finish();
    return state_;
}

// A key pinned by the filter narrows the scan. In record order it does so only for a value other
// than 0, because records whose key is 0 are not in key order.
bool ReportRun::begin() {
    begun_ = true;
    store::FileManager& file = table_.file();
    if (!file.isOpen()) {
        state_ = State::TableNotOpen;
        return false;
    }
    const store::PackedField key = file.keyComponent();
    std::optional<std::int64_t> pinned;
    if (key.width > 0)
        pinned = filter_.pinned({text::ValueKind::Decimal, key.width, record_.bytes() + key.offset});

    if (settings_.order == Order::Key)
        scan_ = RecordScan::keyOrder(file, pinned);
    else if (pinned && *pinned != 0)
        scan_ = RecordScan::keyOrder(file, pinned);
    else
        scan_ = RecordScan::recordOrder(file);

    // The step form sets no progress here; take creates it at the first record that passes.
    if (stepField_) {
        limitScan_ = RecordScan::keyOrder(file, pinned, store::Direction::Backward);
        return true;
    }
    std::int64_t count = 0;
    if (file.recordCount(count) != store::Outcome::Done) {
        state_ = State::ReadFailed;
        return false;
    }
    progress_ = RunProgress::counting(count);
    return true;
}

bool ReportRun::findLastPassing(const BudgetLeft& budgetLeft) {
    const RecordScan::Read result = limitScan_->read([&] {
        const bool passes = filter_.passes();
        if (passes) high_ = stepValue();
        // Stops at the first passing record, which is the last one in forward order. If the budget
        // ends first, high_ stays empty and the next step resumes the search.
        return budgetLeft() && !passes;
    });
    if (high_) {
        limitScan_.reset();
        return true;
    }
    if (result == RecordScan::Read::Failed) state_ = State::ReadFailed;
    if (result == RecordScan::Read::End) state_ = State::NoRecords;
    return false;
}

std::int64_t ReportRun::stepValue() const {
    if (!stepField_) return 0;
    return stepField_->kind == text::ValueKind::Date ? stepField_->date() : stepField_->number();
}

void ReportRun::take() {
    // Only the step form arrives here without progress. Its range runs from this first passing
    // value up to high_.
    if (!progress_) progress_ = RunProgress::stepping(stepValue(), high_.value_or(0));
    builder_.detail(*detail_);
    // Kept after the detail band prints, so a later record that breaks a group prints that group's
    // footers with this one.
    last_->keep();
    ++passed_;
    progress_->pass(stepValue());
}

void ReportRun::finish() {
    if (passed_ == 0) {
        state_ = State::NoRecords;
        return;
    }
    // The end-of-report footers print the last record passed, not whatever the final read left in
    // the buffer.
    last_->restore();
    builder_.finish();
    state_ = State::Completed;
}

ReportPages ReportRun::takePages() {
    return {layout_.title, QSizeF(layout_.sheetWidth, layout_.sheetHeight), builder_.takePages()};
}

}  // namespace kv::report
