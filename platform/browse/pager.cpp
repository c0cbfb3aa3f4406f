/*
 * Keeps the page of rows a list shows, its highlighted line, and whether more rows lie before or
 * after the page. Rows come from a row source in key order, within range_ when one is set. Each
 * move rebuilds or shifts page_ and line_, then refreshes the key bounds when a step strategy is
 * set, so thumb() can place the highlight by key. Without a step strategy or bounds, the thumb
 * only tells top, bottom or middle. A row read that does not finish returns its Outcome before the
 * page changes.
 */
#include "platform/browse/pager.h"

#include <algorithm>
#include <limits>

namespace kv::browse {

using store::Direction;
using store::KeyPoint;
using store::Outcome;
using store::Row;

namespace {

// The point just before a record, so that a forward read starts with it.
KeyPoint justBefore(KeyPoint record) { return {record.key, record.position - 1}; }

// The first n of rows read backwards (the nearest first), in key order.
std::vector<Row> nearestInKeyOrder(const std::vector<Row>& backwards, std::size_t n) {
    // Rows read backwards hold the nearest first, so the first n are taken in reverse. For
    // example, backwards 9, 8, 7 with n of 2 gives 8, 9.
    return std::vector<Row>(backwards.rend() - std::ptrdiff_t(n), backwards.rend());
}

}  // namespace

// At least one line, so a page always has room for the highlight.
void Pager::setLines(int lines) { lines_ = std::max(1, lines); }

Outcome Pager::read(KeyPoint from, Direction direction, int limit, std::vector<Row>& rows) {
    // The rows vector is emptied before each read, and every read stays within range_.
    rows.clear();
    return source_.read(from, direction, limit, rows, range_);
}

Outcome Pager::readBounds() {
    // Bounds are only needed to place the thumb by key, so without a step strategy nothing is
    // read.
    if (!step_) return Outcome::Done;
    std::optional<store::KeyBounds> bounds;
    const Outcome outcome = source_.bounds(bounds);
    // Bounds are kept only from a finished read; otherwise the earlier ones stay.
    if (outcome == Outcome::Done) bounds_ = bounds;
    return outcome;
}

Outcome Pager::fillAround(KeyPoint from, int line) {
    const std::size_t n = std::size_t(lines_);
    std::vector<Row> after;
    // One row more than fits is read forward, so that moreAfter_ can tell whether rows remain past
    // the page.
    if (const Outcome outcome = read(from, Direction::Forward, lines_ + 1, after); outcome != Outcome::Done)
        return outcome;
    // With nothing at or after the point, the page falls back to the last rows, with the highlight
    // on the last one.
    if (after.empty()) return lastPage();
    std::vector<Row> before;
    if (const Outcome outcome = read(pointOf(after.front()), Direction::Backward, lines_, before);
        outcome != Outcome::Done)
        return outcome;
    // The highlight on its line where there are records enough before it;
    // a page that runs short at either end is filled from the other.
    std::size_t shownBefore = std::min(before.size(), std::size_t(std::clamp(line, 0, lines_ - 1)));
    const std::size_t shownAfter = std::min(after.size(), n - shownBefore);
    shownBefore = std::min(before.size(), n - shownAfter);
    page_ = nearestInKeyOrder(before, shownBefore);
    page_.insert(page_.end(), after.begin(), after.begin() + std::ptrdiff_t(shownAfter));
    line_ = int(shownBefore);
    // There are more rows beyond an end when its read returned more than was shown.
    moreBefore_ = before.size() > shownBefore;
    moreAfter_ = after.size() > shownAfter;
    return readBounds();
}

Outcome Pager::lastPage() {
    std::vector<Row> before;
    if (const Outcome outcome = read(KeyPoint::end(), Direction::Backward, lines_ + 1, before);
        outcome != Outcome::Done)
        return outcome;
    // Reading one row past a page backward tells whether rows lie before it. On an empty source
    // line_ becomes -1.
    const std::size_t shown = std::min(before.size(), std::size_t(lines_));
    page_ = nearestInKeyOrder(before, shown);
    line_ = int(shown) - 1;
    moreBefore_ = before.size() > shown;
    moreAfter_ = false;
    return readBounds();
}

Outcome Pager::first() { return fillAround(KeyPoint::start(), 0); }

Outcome Pager::last() { return lastPage(); }

Outcome Pager::next() {
    // Inside the page only the highlight moves; at its edge the page scrolls by one row.
    if (line_ + 1 < int(page_.size())) {
        ++line_;
        return Outcome::Done;
    }
    return scroll(Direction::Forward, 1);
}

Outcome Pager::previous() {
    if (line_ > 0) {
        --line_;
        return Outcome::Done;
    }
    return scroll(Direction::Backward, 1);
}

Outcome Pager::pageDown() { return scroll(Direction::Forward, lines_); }

Outcome Pager::pageUp() { return scroll(Direction::Backward, lines_); }

Outcome Pager::scroll(Direction direction, int count) {
    // With no page there is nothing to scroll from, so paging starts at the first row.
    if (page_.empty()) return first();
    const bool backward = direction == Direction::Backward;
    std::vector<Row> rows;
    // count + 1 rows are read past the page's edge, so the extra one shows whether more lie
    // beyond.
    if (const Outcome outcome = read(pointOf(backward ? page_.front() : page_.back()), direction, count + 1, rows);
        outcome != Outcome::Done)
        return outcome;
    // Worked out in the direction of travel, where the rows read run on from
    // the far end of the page.
    if (backward) mirror();
    const std::size_t moved = std::min(rows.size(), std::size_t(count));
    moreAfter_ = rows.size() > moved;
    // When nothing more could be read, the highlight goes to the far edge, for example to the last
    // line on a pageDown at the end.
    if (moved == 0) line_ = int(page_.size()) - 1;
    const int target = line_ + int(moved);
    page_.insert(page_.end(), rows.begin(), rows.begin() + std::ptrdiff_t(moved));
    const int dropped = std::max(0, int(page_.size()) - lines_);
    page_.erase(page_.begin(), page_.begin() + dropped);
    line_ = std::max(0, target - dropped);
    moreBefore_ = moreBefore_ || dropped > 0;
    if (backward) mirror();
    return readBounds();
}

void Pager::mirror() {
    std::reverse(page_.begin(), page_.end());
    line_ = int(page_.size()) - 1 - line_;
    std::swap(moreBefore_, moreAfter_);
}

Outcome Pager::locate(std::int64_t key) {
    // The lowest position with that key makes a forward read start at the first record whose key
    // is at least key, highlighted on the top line.
    return fillAround({key, std::numeric_limits<store::Position>::min()}, 0);
}

Outcome Pager::locateThumb(double thumb) {
    if (thumb <= 0) return first();
    if (thumb >= 1) return last();
    // Between the ends, a thumb is taken by key only with a step strategy and no range; otherwise
    // the page stays as it is.
    if (!step_ || range_) return Outcome::Done;
    if (!bounds_)
        if (const Outcome outcome = readBounds(); outcome != Outcome::Done) return outcome;
    if (!bounds_ || bounds_->high <= bounds_->low) return Outcome::Done;
    return locate(step_->keyAt(thumb, *bounds_));
}

Outcome Pager::reread() {
    // With no highlighted record paging starts over. Otherwise the same record is read again onto
    // the same line, picking up changes around it.
    if (!highlighted()) return first();
    return highlight(pointOf(*highlighted()), line_);
}

// Starting just before the record makes it the first row read forward, so it becomes the
// highlight.
Outcome Pager::highlight(KeyPoint record, int line) { return fillAround(justBefore(record), line); }

bool Pager::select(int line) {
    // Out-of-range lines leave the highlight where it is and return false.
    if (line < 0 || line >= int(page_.size())) return false;
    line_ = line;
    return true;
}

double Pager::thumb() const {
    if (!highlighted()) return 0;
    // The thumb goes by key only with known, non-collapsed bounds and no range. Otherwise it is 0
    // with nothing before the page, 1 with nothing after it, and 0.5 between.
    if (step_ && !range_ && bounds_ && bounds_->high > bounds_->low) return step_->thumbOf(highlighted()->key, *bounds_);
    if (!moreBefore_) return 0;
    if (!moreAfter_) return 1;
    return 0.5;
}

}  // namespace kv::browse
