#include "platform/report/record_scan.h"

#include <algorithm>

namespace kv::report {
namespace {

// Records a page holds at the least and at the most; the quick scan's pages
// are larger.
constexpr int kSmallestPage = 1;
constexpr int kLargestPage = 256;
constexpr int kQuickSmallestPage = 64;
constexpr int kQuickLargestPage = 2048;

}  // namespace

RecordScan::RecordScan(store::FileManager& file, Kind kind, std::optional<std::int64_t> onlyKey,
                       store::Direction direction)
    : file_(&file),
      kind_(kind),
      onlyKey_(onlyKey),
      direction_(direction),
      last_(direction == store::Direction::Forward ? store::KeyPoint::start() : store::KeyPoint::end()) {
    pageSize_ = smallestPage();
}

RecordScan RecordScan::keyOrder(store::FileManager& file, std::optional<std::int64_t> onlyKey,
                                store::Direction direction) {
    return RecordScan(file, Kind::Key, onlyKey, direction);
}

RecordScan RecordScan::recordOrder(store::FileManager& file) {
    return RecordScan(file, Kind::Record, std::nullopt, store::Direction::Forward);
}

int RecordScan::smallestPage() const { return file_->quickScan() ? kQuickSmallestPage : kSmallestPage; }
int RecordScan::largestPage() const { return file_->quickScan() ? kQuickLargestPage : kLargestPage; }

RecordScan::Read RecordScan::next() {
    if (next_ == rows_.size()) {
        if (exhausted_) return Read::End;
        if (!refill()) return Read::Failed;
        if (rows_.empty()) return Read::End;
    }
    const store::Row& row = rows_[next_++];
    file_->load(row);
    last_ = {row.key, row.position};
    lastPosition_ = row.position;
    ++takenInBatch_;
    return Read::Record;
}

bool RecordScan::refill() {
    const store::Outcome outcome = kind_ == Kind::Key
                                       ? file_->readKeyOrder(last_, direction_, pageSize_, rows_, onlyKey_)
                                       : file_->readRecordOrder(lastPosition_, pageSize_, rows_);
    next_ = 0;
    if (outcome != store::Outcome::Done) {
        rows_.clear();
        return false;
    }
    exhausted_ = int(rows_.size()) < pageSize_;
    pageSize_ = std::min(pageSize_ * 2, largestPage());
    return true;
}

void RecordScan::pause() {
    rows_.clear();
    next_ = 0;
    exhausted_ = false;
    pageSize_ = std::clamp(takenInBatch_, smallestPage(), largestPage());
    takenInBatch_ = 0;
}

}  // namespace kv::report
