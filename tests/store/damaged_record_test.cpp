// A stored record of the wrong length among sound ones: it is shown once,
// left as it is on disk, every other record stays readable around it, and
// it can be deleted.
#include "tests/support/scripted_presenter.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kv::store::test {
namespace {

using Pairs = std::vector<std::pair<std::int64_t, char>>;

// Parents numbered 1..40 in record order, the 20th cut short on disk; two
// children of 20, one of 21, and a child of 21 cut short too.
class DamagedRecord : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        // In a fresh file positions run 1 to 40 together with the numbers; the tests rely on this,
        // so the damage at position 20 hits number 20.
        for (std::int64_t number = 1; number <= 40; ++number) station.addParent(number, 'a' + char(number % 26));
        station.addChild(20, 'x');
        station.addChild(20, 'y');
        station.addChild(21, 'z');
        damagedChild = station.addChild(21, 'w');
        // The parent at position 20 is cut to 10 bytes; the child is given one byte more than
        // kChildSize, so a record too long counts as damaged as well.
        store.damage("PARENT", 20, 10, kParentSize);
        store.damage("CHILD", damagedChild, kChildSize + 1, kChildSize);
        // Taken after the damage, so later comparisons show the damaged bytes are neither repaired
        // nor removed.
        before = store.dump("PARENT") + store.dump("CHILD");
    }
    // The key order walked in pages of 7, as a list loads its pages.
    std::vector<Row> walk(Direction direction, DamagedRecords damaged) {
        std::vector<Row> seen;
        // A backward walk starts from the end of the key order and moves towards lower keys.
        KeyPoint from = direction == Direction::Forward ? KeyPoint::start() : KeyPoint::end();
        for (;;) {
            std::vector<Row> page;
            EXPECT_EQ(station.parentFile.readKeyOrder(from, direction, 7, page, std::nullopt, damaged), Outcome::Done);
            seen.insert(seen.end(), page.begin(), page.end());
            // A page shorter than 7 ends the walk: 39 records give pages of 7, 7, 7, 7, 7 and 4,
            // while a count that is a multiple of 7 ends on an empty page.
            if (page.size() < 7) return seen;
            // The next page starts from the last row's key and position; the position tells apart
            // records that share a key.
            from = {page.back().key, page.back().position};
        }
    }
    static std::vector<std::int64_t> keys(const std::vector<Row>& rows) {
        std::vector<std::int64_t> result;
        for (const Row& row : rows) result.push_back(row.key);
        return result;
    }
    // without drops one number: numbers(1, 40, 20) gives 1 to 19 and 21 to 40. The default 0 drops
    // nothing, since these ranges start at 1.
    static std::vector<std::int64_t> numbers(std::int64_t first, std::int64_t last, std::int64_t without = 0) {
        std::vector<std::int64_t> result;
        for (std::int64_t n = first; n <= last; ++n)
            if (n != without) result.push_back(n);
        return result;
    }

    kv::test::TempDirScope dir;
    StoreUnderTest store{GetParam()};
    errors::ScriptedPresenter presenter;
    Station station;
    Position damagedChild = 0;
    QString before;
};

TEST_P(DamagedRecord, IsShownOnceAndEveryOtherRecordStaysReadable) {
    // PassOver leaves record 20 out of key order in both directions.
    EXPECT_EQ(keys(walk(Direction::Forward, DamagedRecords::PassOver)), numbers(1, 40, 20));
    const std::vector<Row> backward = walk(Direction::Backward, DamagedRecords::PassOver);
    // The backward walk is reversed so it can be compared with the ascending numbers.
    EXPECT_EQ(keys(std::vector<Row>(backward.rbegin(), backward.rend())), numbers(1, 40, 20));
    std::vector<Row> recordOrder;
    ASSERT_EQ(station.parentFile.readRecordOrder(15, 10, recordOrder), Outcome::Done);
    // Ten records after position 15: positions 16 to 26 are eleven, and leaving out the damaged 20
    // makes ten.
    EXPECT_EQ(keys(recordOrder), numbers(16, 26, 20)) << "the page is filled beyond it";
    ASSERT_EQ(station.parentFile.fetchKey(21), Outcome::Done);
    EXPECT_EQ(station.parentFile.position(), 21);
    EXPECT_EQ(station.parentFile.fetchPosition(20), Outcome::Failed);
    EXPECT_EQ(station.parentFile.fetchPosition(19), Outcome::Done);

    // All the reads above, in both walks and by key and position, show only this one dialog
    // between them.
    ASSERT_EQ(presenter.titles(), QStringList{"File Read Error"});
    EXPECT_EQ(presenter.shown()[0].text,
              "Error: (the record at position 20, number 20, is damaged: it has 10 bytes instead of 16; it is left as "
              "it is and can only be deleted) reading parent.");

    const std::vector<Row> listed = walk(Direction::Forward, DamagedRecords::List);
    ASSERT_EQ(keys(listed), numbers(1, 40));
    // The 20th row in key order is the damaged parent, now listed and marked.
    EXPECT_TRUE(listed[19].damaged);
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const Row& row) { return row.damaged; }), 1);
    EXPECT_EQ(presenter.shown().size(), 1u) << "shown once";
    EXPECT_EQ(store.dump("PARENT") + store.dump("CHILD"), before);
}

// Listed, it can be deleted with its children; it can never be changed. A
// damaged child follows its parent's new number as it is.
TEST_P(DamagedRecord, CanOnlyBeDeleted) {
    const std::vector<Row> listed = walk(Direction::Forward, DamagedRecords::List);
    // The buffer is filled with 99 and '?' first, so the load below can be seen to set only the
    // number.
    station.setParent(99, '?');
    station.parentFile.load(listed[19]);
    EXPECT_EQ(station.parentFile.keyValue(), 20) << "its number from the key";
    EXPECT_EQ(station.parentRecord[15], '?') << "the rest of the buffer left alone";
    station.parent.SAVE();
    station.parentRecord[15] = 'n';
    // Any change to a damaged record is refused and leaves the files as they were.
    EXPECT_EQ(station.parent.UPDATE(true), Outcome::Failed);
    ASSERT_EQ(presenter.titles().back(), "Record was not updated");
    EXPECT_TRUE(presenter.shown().back().text.contains("the stored record is damaged and can only be deleted"));
    EXPECT_EQ(store.dump("PARENT") + store.dump("CHILD"), before);

    // Deleting needs no sound bytes: the record and its children go.
    ASSERT_EQ(station.parent.DELETE(false), Outcome::Done);
    EXPECT_EQ(keys(walk(Direction::Forward, DamagedRecords::List)), numbers(1, 40, 20));
    // Only z remains in these pairs: x and y went with 20, and the damaged child of 21 is not
    // among them.
    EXPECT_EQ(station.keyOrder(station.childFile), (Pairs{{21, 'z'}})) << "its children went with it";

    // Position 21 holds number 21; its renumber to 42 moves z and the damaged child with it.
    station.renumberParent(21, 42);
    ASSERT_EQ(station.parent.UPDATE(true), Outcome::Done);
    std::vector<Row> children;
    ASSERT_EQ(station.childFile.readKeyOrder(KeyPoint::start(), Direction::Forward, 10, children, std::nullopt,
                                             DamagedRecords::List),
              Outcome::Done);
    ASSERT_EQ(children.size(), 2u);
    // Both children now share 42, and the damaged one, stored later, comes second.
    EXPECT_EQ(children[1].position, damagedChild);
    EXPECT_EQ(children[1].key, 42) << "the damaged child follows its parent";
    EXPECT_EQ(children[1].bytes.size(), kChildSize + 1) << "with its bytes as they were";
}

INSTANTIATE_TEST_SUITE_P(Engines, DamagedRecord, ::testing::Values(Engine::Files, Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
