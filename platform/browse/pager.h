#pragma once
// The rows a list shows: one page of a table in key order around the
// highlighted record, read a page at a time from its row source, never the
// whole table. A page holds at most as many rows as the list has lines.
//
// Every move answers the source's outcome; when a read fails (the failure
// has been shown) the page stays as it was.
#include "platform/browse/locators.h"
#include "platform/browse/row_source.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::browse {

class Pager {
public:
    // source and step are not owned and must outlive the pager; without a
    // step the thumb shows only whether the page is at the top or bottom.
    explicit Pager(RowSource& source, const STEPREALCLASS* step = nullptr) : source_(source), step_(step) {}

    // Places the thumb by key value from now on; not owned.
    void setStep(const STEPREALCLASS* step) { step_ = step; }

    // Lines the list shows, at least 1. Takes effect at the next read.
    void setLines(int lines);
    int lines() const { return lines_; }

    // Only the records whose key is this value; nullopt lists them all. Takes
    // effect at the next read.
    void setRange(std::optional<std::int64_t> key) { range_ = key; }
    std::optional<std::int64_t> range() const { return range_; }

    // Moves of the highlight. next and previous move one record, scrolling
    // the page by one at its edge; pageDown and pageUp move a page of records
    // (or as far as there are) and keep the highlight on its line.
    store::Outcome first();
    store::Outcome last();
    store::Outcome next();
    store::Outcome previous();
    store::Outcome pageDown();
    store::Outcome pageUp();
    // The first record whose key is at least key, on the top line where the
    // records after it fill the page; the last record when there is none.
    store::Outcome locate(std::int64_t key);
    // The record the thumb dragged to position thumb (0..1) stands for.
    store::Outcome locateThumb(double thumb);
    // Reads the page again around the highlighted record (the nearest in
    // key order when it is gone), keeping its line; the first page when the
    // list held nothing.
    store::Outcome reread();
    // Reads the page again and highlights the record at that point in key
    // order (key value and position); when it is gone, the next record in
    // key order, else the last. The highlight keeps line where the records
    // around allow it.
    store::Outcome highlight(store::KeyPoint record, int line);
    // Highlights a line of the page as it stands; false when there is none.
    bool select(int line);

    const std::vector<store::Row>& page() const { return page_; }
    // The highlighted line, or -1 when the page is empty.
    int line() const { return line_; }
    const store::Row* highlighted() const { return line_ < 0 ? nullptr : &page_[std::size_t(line_)]; }
    bool holdsLines() const { return !page_.empty(); }
    // Whether the list holds more records than its page shows.
    bool scrollable() const { return moreBefore_ || moreAfter_; }
    // The scroll thumb, 0 (top) to 1 (bottom).
    double thumb() const;

private:
    store::Outcome read(store::KeyPoint from, store::Direction direction, int limit, std::vector<store::Row>& rows);
    // Highlights the first record beyond from, on line where the records
    // around it allow; the last page when there is none.
    store::Outcome fillAround(store::KeyPoint from, int line);
    store::Outcome lastPage();
    // Runs the page on by up to count records beyond its end in direction,
    // the highlight moving as many and keeping its line; with no record
    // there, the highlight goes to that end of the page.
    store::Outcome scroll(store::Direction direction, int count);
    // Turns the page end for end, so that a backward move is worked out as
    // a forward one.
    void mirror();
    store::Outcome readBounds();

    RowSource& source_;
    const STEPREALCLASS* step_;  // not owned; may be null
    int lines_ = 1;
    std::optional<std::int64_t> range_;
    std::vector<store::Row> page_;  // in key order
    int line_ = -1;
    bool moreBefore_ = false;
    bool moreAfter_ = false;
    std::optional<store::KeyBounds> bounds_;  // of the whole table, for the step
};

// The point in key order of a row.
inline store::KeyPoint pointOf(const store::Row& row) { return {row.key, row.position}; }

}  // namespace kv::browse
