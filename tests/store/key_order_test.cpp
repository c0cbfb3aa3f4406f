/*
 * Checks reading a table through FileManager on both engines: pages in key order forward and
 * backward, optionally limited to one key, and resumed reads in record order. It also checks key
 * bounds, the record count, fetches by key and by position, and that records of 3126 and 110 bytes
 * come back byte for byte. Two of the KeyOrder fixture's eight parents carry key 0. The tests
 * expect those two to be absent from key-order reads, bounds and key fetches, but present in
 * record order and in the count. Every suite is instantiated for Engine::Files and Engine::Server.
 */
#include "platform/text/packed_decimal.h"
#include "tests/store/station.h"
#include "tests/store/store_under_test.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kv::store::test {
namespace {

using Pairs = std::vector<std::pair<std::int64_t, char>>;

// Parents a..h with numbers 3 1 2 0 2 3 0 1, in that record order.
class KeyOrder : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
        // Tags follow record order, so 'd' and 'g' carry key 0. The expected key order 1b 1h 2c 2e
        // 3a 3f follows from these numbers.
        const std::int64_t numbers[] = {3, 1, 2, 0, 2, 3, 0, 1};
        char tag = 'a';
        // positions[i] is the position of the parent tagged 'a' + i, which later tests use to
        // resume or fetch.
        for (std::int64_t number : numbers) positions.push_back(station.addParent(number, tag++));
    }

    // Walks the key order in pages of 2, as a list loads its pages.
    Pairs walk(Direction direction, std::optional<std::int64_t> onlyKey = std::nullopt) {
        Pairs seen;
        // Forward reads begin at the start sentinel and backward reads at the end sentinel, so the
        // first page comes from either end of the key order.
        KeyPoint from = direction == Direction::Forward ? KeyPoint::start() : KeyPoint::end();
        for (;;) {
            std::vector<Row> page;
            EXPECT_EQ(station.parentFile.readKeyOrder(from, direction, 2, page, onlyKey), Outcome::Done);
            for (const Row& row : page) seen.emplace_back(row.key, tagOf(row.bytes));
            // A short page ends the walk. With six keyed rows the pages hold 2, 2, 2 and then 0
            // rows, so a read past the last row must return Done with an empty page.
            if (page.size() < 2) return seen;
            // The walk resumes after the last row by key and position together. Equal keys, such
            // as the two 1s, need the position to tell where the page stopped.
            from = {page.back().key, page.back().position};
        }
    }

    // Members are built in declaration order: the temporary directory exists before the store and
    // the station, and they are destroyed before it.
    kv::test::TempDirScope dir;
    StoreUnderTest store{GetParam()};
    errors::ScriptedPresenter presenter;
    Station station;
    std::vector<Position> positions;
};

TEST_P(KeyOrder, PagesRunInKeyOrderBothWaysAndLeaveOutKeyZero) {
    const Pairs forward{{1, 'b'}, {1, 'h'}, {2, 'c'}, {2, 'e'}, {3, 'a'}, {3, 'f'}};
    EXPECT_EQ(walk(Direction::Forward), forward);
    // Backward order reverses ties too: key 3 yields 'f' before 'a'.
    EXPECT_EQ(walk(Direction::Backward), Pairs(forward.rbegin(), forward.rend()));
    EXPECT_EQ(walk(Direction::Forward, 2), (Pairs{{2, 'c'}, {2, 'e'}}));
    EXPECT_EQ(walk(Direction::Backward, 3), (Pairs{{3, 'f'}, {3, 'a'}}));
    // Key 0 has no entry in key order, so limiting a walk to it yields nothing even though two
    // records carry it.
    EXPECT_EQ(walk(Direction::Forward, 0), Pairs{});
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_P(KeyOrder, RecordOrderKeepsKeyZeroAndResumesAfterAPosition) {
    std::vector<Row> rows;
    // Reading resumes after positions[2] (the record 'c'), so the three rows are 'd', 'e' and 'f'.
    // The first of them keeps its key 0 in record order.
    ASSERT_EQ(station.parentFile.readRecordOrder(positions[2], 3, rows), Outcome::Done);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(tagOf(rows[0].bytes), 'd');
    EXPECT_EQ(rows[0].key, 0);
    EXPECT_EQ(rows[2].position, positions[5]);
}

TEST_P(KeyOrder, BoundsCountAndFetches) {
    std::optional<KeyBounds> bounds;
    ASSERT_EQ(station.parentFile.keyBounds(bounds), Outcome::Done);
    ASSERT_TRUE(bounds);
    // The low bound is 1 although two records carry 0, since bounds come from the key order.
    EXPECT_EQ(bounds->low, 1);
    EXPECT_EQ(bounds->high, 3);
    std::int64_t count = 0;
    ASSERT_EQ(station.parentFile.recordCount(count), Outcome::Done);
    // The count includes the two records with key 0.
    EXPECT_EQ(count, 8);

    ASSERT_EQ(station.parentFile.fetchKey(2), Outcome::Done);
    // Of the two records with key 2, the fetch lands on 'c', the first in key order, and the tag
    // is the record's last byte.
    EXPECT_EQ(station.parentRecord.back(), 'c');
    EXPECT_EQ(station.parentFile.position(), positions[2]);
    EXPECT_EQ(station.parentFile.fetchKey(0), Outcome::NotFound) << "key 0 has no entry";
    ASSERT_EQ(station.parentFile.fetchPosition(positions[6]), Outcome::Done);
    EXPECT_EQ(station.parentRecord.back(), 'g');
    // No record stands at position 999, so the fetch reports NotFound rather than Failed.
    EXPECT_EQ(station.parentFile.fetchPosition(999), Outcome::NotFound);
}

using KeyOrderEmpty = ::testing::TestWithParam<Engine>;

TEST_P(KeyOrderEmpty, AnEmptyTableHasNoBoundsAndNoRows) {
    kv::test::TempDirScope dir;
    StoreUnderTest store(GetParam());
    Station station;
    ASSERT_EQ(station.parent.OPEN(), Outcome::Done);
    // Starts engaged, so the check below proves that keyBounds clears it for an empty table.
    std::optional<KeyBounds> bounds{KeyBounds{}};
    ASSERT_EQ(station.parentFile.keyBounds(bounds), Outcome::Done);
    EXPECT_FALSE(bounds);
    EXPECT_TRUE(station.keyOrder(station.parentFile).empty());
}

// Records of the certificates' and the animals' size, holding every byte
// value (zeros, high bytes, spaces) after their number, come back exactly
// as written by every road a record is read.
using RecordBytes = ::testing::TestWithParam<Engine>;

TEST_P(RecordBytes, RecordsOfTheTablesSizesComeBackByteForByte) {
    kv::test::TempDirScope dir;
    StoreUnderTest store(GetParam());
    errors::ScriptedPresenter presenter;
    // Two record sizes, each built into its own file named SIZE3126 or SIZE110.
    for (const int size : {3126, 110}) {
        SCOPED_TRACE(size);
        errors::ErrorClass errors;
        std::vector<char> record(static_cast<std::size_t>(size));
        FileManager file;
        file.INIT(QStringLiteral("SIZE%1").arg(size), errors);
        file.setBuffer(record.data(), size);
        file.setCreate(true);
        file.ADDKEY(kParentKey, "key");
        file.addUser();
        ASSERT_EQ(file.openNow(), Outcome::Done);
        // Byte i is (7i+3) mod 256. Because 7 is odd, 256 consecutive bytes take every value,
        // which the 3126-byte record covers; for example, i=36 gives 255 and i=219 gives 0.
        for (int i = 0; i < size; ++i) record[std::size_t(i)] = char((i * 7 + 3) % 256);
        // The key field at the front is overwritten with 4711 as packed decimal; every byte after
        // the key keeps the pattern.
        text::packDecimal(record.data(), kParentKey.width, 4711);
        const QByteArray written(record.data(), size);
        ASSERT_EQ(file.INSERT(), Outcome::Done);

        // The buffer is blanked before each read, so a read that filled nothing would compare
        // unequal.
        std::fill(record.begin(), record.end(), ' ');
        // Fetches the record just inserted by the position the insert left current.
        ASSERT_EQ(file.fetchPosition(file.position()), Outcome::Done);
        EXPECT_EQ(QByteArray(record.data(), size), written) << "fetched";
        std::vector<Row> rows;
        ASSERT_EQ(file.readKeyOrder(KeyPoint::start(), Direction::Forward, 10, rows), Outcome::Done);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].bytes, written) << "in key order";
        EXPECT_FALSE(rows[0].damaged);
        std::fill(record.begin(), record.end(), ' ');
        Position after = 0;
        bool ended = false;
        // Scanning starts from position 0 with a callback that always accepts. The single record
        // must land in the file's own buffer, not only in a returned row.
        ASSERT_EQ(file.scanRecordOrder(after, 10, [] { return true; }, ended), Outcome::Done);
        EXPECT_EQ(QByteArray(record.data(), size), written) << "scanned straight into the buffer";
        file.KILL();
    }
    EXPECT_TRUE(presenter.shown().empty());
}

// Each suite runs once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, RecordBytes, ::testing::Values(Engine::Files, Engine::Server), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, KeyOrder, ::testing::Values(Engine::Files, Engine::Server), engineName);
INSTANTIATE_TEST_SUITE_P(Engines, KeyOrderEmpty, ::testing::Values(Engine::Files, Engine::Server), engineName);

}  // namespace
}  // namespace kv::store::test
