/*
 * Reads a table in pages through the file manager, in key order or in record order, and hands each
 * record to a callback. Each call to read() asks the file manager for one page at a time. After
 * each full page the page size doubles, up to a limit. When the callback stops the read, the page
 * size becomes the number of records taken, kept within the limits, so the next read starts at
 * that size.
 */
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
    // The page starts at its smallest size and grows only inside read().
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

RecordScan::Read RecordScan::read(const std::function<bool()>& take) {
    int taken = 0;
    bool goOn = true;
    const auto counted = [&] {
        ++taken;
        // The answer is kept so that the loop can tell a pause from a page that simply ran out.
        goOn = take();
        return goOn;
    };
    for (;;) {
        bool ended = false;
        const store::Outcome outcome =
            kind_ == Kind::Key ? file_->scanKeyOrder(last_, direction_, pageSize_, onlyKey_, counted, ended)
                               : file_->scanRecordOrder(lastPosition_, pageSize_, counted, ended);
        if (outcome != store::Outcome::Done) return Read::Failed;
        if (!goOn) {
            // taken counts across the pages of this read. Without quick scan, pages of 1 and 2,
            // then a stop at the 2nd record of a page of 4, give 1+2+2 = 5, so the next read
            // starts with pages of 5. A stop at the very first record gives 1, never 0.
            pageSize_ = std::clamp(taken, smallestPage(), largestPage());
            return Read::Paused;
        }
        if (ended) return Read::End;
        // A full page with records still left makes the next statement read twice as many: 1, 2, 4
        // … up to 256, or 64 … up to 2048 with quick scan.
        pageSize_ = std::min(pageSize_ * 2, largestPage());
    }
}

}  // namespace kv::report
