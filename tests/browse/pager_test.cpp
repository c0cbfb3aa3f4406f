/*
 * Tests Pager over keyed tables, each case running on both memory and file tables. Script turns
 * text steps into pager calls through a CountingSource, checking that each step reads only a
 * bounded number of rows. render shows the page as record tags. Table-driven cases cover moving,
 * paging, locating, ranges, inserts, deletes and the thumb, and two plain tests cover failing
 * reads and an empty table.
 */
#include "platform/browse/pager.h"
#include "tests/browse/test_tables.h"
#include "tests/support/scripted_presenter.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <cctype>
#include <map>

namespace kv::browse::test {
namespace {

using store::Outcome;

// Records a..l with these keys, in record order; in key order (key 0 left
// out) they run b g c e h k a f l i.
const std::vector<std::int64_t> kKeys{5, 1, 3, 0, 3, 7, 2, 3, 9, 0, 4, 8};

// A page as a string of tags, the highlighted one in upper case.
std::string render(const Pager& pager) {
    std::string shown;
    for (int i = 0; i < int(pager.page().size()); ++i) {
        const char tag = tagOf(pager.page()[std::size_t(i)]);
        shown += i == pager.line() ? char(std::toupper(tag)) : tag;
    }
    return shown;
}

// Runs one table of steps against a pager over a table:
//   first last next prev pgdn pgup reread | locate K | thumb T | lines N |
//   range K | norange | select L | add K t (a record keyed K, tagged t) |
//   del t | hl t (read again, highlighting record t on the present line)
class Script {
public:
    // counting_ is declared before pager_, so it exists when the pager is built on it and counts
    // every row the pager reads. Tag 'a' + i names the i-th record filled.
    Script(TestTable& table, const STEPREALCLASS* step, int lines)
        : table_(table), counting_(table.source()), pager_(counting_, step) {
        positions_ = table.fill(kKeys);
        for (std::size_t i = 0; i < positions_.size(); ++i) byTag_[char('a' + i)] = {kKeys[i], positions_[i]};
        pager_.setLines(lines);
    }

    void run(const QString& step) {
        const QStringList words = step.split(' ');
        const QString& op = words[0];
        const auto number = [&](int i) { return words[i].toLongLong(); };
        const auto tag = [&](int i) { return words[i].at(0).toLatin1(); };
        // Resets the row count so the bound below applies to this step alone.
        counting_.rowsHanded = 0;
        Outcome outcome = Outcome::Done;
        if (op == "first") outcome = pager_.first();
        else if (op == "last") outcome = pager_.last();
        else if (op == "next") outcome = pager_.next();
        else if (op == "prev") outcome = pager_.previous();
        else if (op == "pgdn") outcome = pager_.pageDown();
        else if (op == "pgup") outcome = pager_.pageUp();
        else if (op == "reread") outcome = pager_.reread();
        else if (op == "locate") outcome = pager_.locate(number(1));
        else if (op == "thumb") outcome = pager_.locateThumb(words[1].toDouble());
        else if (op == "lines") pager_.setLines(int(number(1)));
        else if (op == "range") pager_.setRange(number(1));
        else if (op == "norange") pager_.setRange(std::nullopt);
        else if (op == "select") EXPECT_TRUE(pager_.select(int(number(1))));
        else if (op == "add") byTag_[tag(2)] = {number(1), table_.add(number(1), tag(2))};
        else if (op == "del") table_.remove(byTag_.at(tag(1)).position);
        else if (op == "hl") outcome = pager_.highlight(byTag_.at(tag(1)), pager_.line());
        else ADD_FAILURE() << "no such step: " << step.toStdString();
        // Steps that return nothing leave outcome Done.
        EXPECT_EQ(outcome, Outcome::Done) << step.toStdString();
        // A page is read around the highlight, never the table.
        EXPECT_LE(counting_.rowsHanded, 2 * pager_.lines() + 2) << step.toStdString();
    }

    Pager& pager() { return pager_; }

private:
    TestTable& table_;
    CountingSource counting_;
    Pager pager_;
    std::vector<store::Position> positions_;
    std::map<char, store::KeyPoint> byTag_;
};

struct PagingCase {
    const char* name;
    int lines;
    const char* steps;  // separated by ", "
    const char* page;
};

const PagingCase kPagingCases[] = {
    {"First", 3, "first", "Bgc"},
    {"Last", 3, "last", "flI"},
    {"NextWithinPage", 3, "first, next, next", "bgC"},
    {"NextScrollsByOneAtTheBottom", 3, "first, next, next, next", "gcE"},
    {"PreviousScrollsByOneAtTheTop", 3, "last, prev, prev, prev", "Afl"},
    {"NextStopsAtTheLast", 3, "last, next", "flI"},
    {"PreviousStopsAtTheFirst", 3, "first, prev", "Bgc"},
    {"PageDownKeepsTheLine", 3, "first, next, pgdn", "eHk"},
    {"PageDownShortOfAPageMovesAsFar", 3, "first, pgdn, pgdn, pgdn", "Fli"},
    {"PageDownOnTheLastPageGoesToTheLast", 3, "first, pgdn, pgdn, pgdn, pgdn", "flI"},
    {"PageUpKeepsTheLine", 3, "last, pgup", "hkA"},
    {"PageUpOnTheFirstPageGoesToTheFirst", 3, "first, next, pgup", "Bgc"},
    {"PageDownThenUpComesBack", 3, "first, next, pgdn, pgup", "bGc"},
    {"DuplicatesInKeyThenRecordOrder", 4, "locate 3, next, next", "ceHk"},
    {"LocateOnTheTopLine", 3, "locate 3", "Ceh"},
    {"LocateBetweenKeys", 3, "locate 6", "Fli"},
    {"LocateNearTheEndFillsThePage", 3, "locate 9", "flI"},
    {"LocateBeyondTheLastGoesToTheLast", 3, "locate 10", "flI"},
    {"LocateZeroGoesToTheFirst", 3, "locate 0", "Bgc"},
    {"WholeTableOnOnePage", 20, "last", "bgcehkaflI"},
    {"KeyZeroLeftOut", 20, "first", "Bgcehkafli"},
    {"RangeHoldsOneKey", 5, "range 3, first", "Ceh"},
    {"RangeLast", 2, "range 3, last", "eH"},
    {"RangeNextAndPage", 2, "range 3, first, next, next, pgdn", "eH"},
    {"RangeLocateBelowGoesToItsFirst", 3, "range 3, locate 1", "Ceh"},
    {"RangeLocateAboveGoesToItsLast", 3, "range 3, locate 8", "ceH"},
    {"RangeOfKeyZeroIsEmpty", 3, "range 0, first", ""},
    {"RangeWithoutRecordsIsEmpty", 3, "range 6, first, next, last", ""},
    {"RangeChangedReadsAgain", 3, "range 3, first, range 9, first", "I"},
    {"RangeLifted", 3, "range 3, last, norange, reread", "ceH"},
    {"SelectALine", 3, "first, select 2", "bgC"},
    {"FewerLinesReadAgain", 3, "first, next, next, lines 2, reread", "gC"},
    {"RereadAfterAnInsertKeepsTheLine", 3, "first, next, add 2 m, reread", "bGm"},
    {"HighlightAnInsertedRecord", 3, "first, next, add 6 n, hl n", "aNf"},
    {"HighlightAnInsertedRecordAtTheEnd", 3, "first, add 20 n, hl n", "liN"},
    {"AnInsertWithKeyZeroIsNotShown", 3, "first, add 0 z, hl z", "Bgc"},
    {"DeletedHighlightGoesToTheNext", 3, "first, next, del g, reread", "bCe"},
    {"DeletedLastGoesToTheNewLast", 3, "last, del i, reread", "afL"},
    {"DeletedDuplicateGoesToItsTwin", 3, "locate 3, del c, reread", "Ehk"},
    {"AllDeletedLeavesNothing", 2, "range 9, first, del i, reread", ""},
    {"EmptyListStartsAtTheFirstOnReread", 3, "reread", "Bgc"},
    {"EmptyListNextReadsTheFirst", 3, "next", "Bgc"},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PagingCase& paging, std::ostream* out) { *out << paging.name; }

class Paging : public ::testing::TestWithParam<std::tuple<TableKind, PagingCase>> {
protected:
    // Collects any error message, and the test expects none.
    errors::ScriptedPresenter presenter;  // no message is expected
};

TEST_P(Paging, ShowsThePageAroundTheHighlight) {
    const auto& [kind, paging] = GetParam();
    const std::unique_ptr<TestTable> table = makeTable(kind);
    Script script(*table, nullptr, paging.lines);
    for (const QString& step : QString::fromLatin1(paging.steps).split(QStringLiteral(", "))) script.run(step);
    EXPECT_EQ(render(script.pager()), paging.page);
    // A non-empty expected page means the pager must report holding lines.
    EXPECT_EQ(script.pager().holdsLines(), *paging.page != '\0');
    EXPECT_TRUE(presenter.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Paging,
                         ::testing::Combine(::testing::Values(TableKind::Memory, TableKind::File),
                                            ::testing::ValuesIn(kPagingCases)),
                         [](const auto& info) {
                             // Test names combine the table kind and the case name.
                             return kindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

struct ThumbCase {
    const char* name;
    bool byKeyValue;
    const char* steps;
    // With byKeyValue, a record keyed k sits at (k - 1) / 8. For "KeyValueInBetween", locate 5
    // reaches a and gives 0.5. Without it the thumb follows the page: 0 at the top, 0.5 in the
    // middle, 1 at the bottom.
    double thumb;
    const char* page;
};

// Keys run from 1 to 9: a record keyed k sits at (k - 1) / 8 by key value.
const ThumbCase kThumbCases[] = {
    {"KeyValueAtTheFirst", true, "first", 0.0, "Bgc"},
    {"KeyValueAtTheLast", true, "last", 1.0, "flI"},
    {"KeyValueInBetween", true, "locate 5", 0.5, "Afl"},
    {"KeyValueMovesWithinAPage", true, "first, next, next", 0.25, "bgC"},
    {"DraggedToAKeyValue", true, "thumb 0.26", 0.25, "Ceh"},
    {"DraggedToTheTop", true, "last, thumb 0", 0.0, "Bgc"},
    {"DraggedToTheBottom", true, "thumb 1", 1.0, "flI"},
    {"PageAtTheTop", false, "first, next", 0.0, "bGc"},
    {"PageInTheMiddle", false, "locate 3", 0.5, "Ceh"},
    {"PageAtTheBottom", false, "locate 6", 1.0, "Fli"},
    {"PageThumbBetweenEndsStays", false, "locate 3, thumb 0.7", 0.5, "Ceh"},
    {"RangeTakesThePageThumb", true, "range 3, last", 0.0, "ceH"},
};

void PrintTo(const ThumbCase& thumb, std::ostream* out) { *out << thumb.name; }

class Thumb : public ::testing::TestWithParam<std::tuple<TableKind, ThumbCase>> {};

TEST_P(Thumb, SitsWhereTheHighlightIs) {
    const auto& [kind, thumb] = GetParam();
    const std::unique_ptr<TestTable> table = makeTable(kind);
    const STEPREALCLASS step;
    // Passing a step selects the key-value thumb, and nullptr selects the page thumb. Dragging to
    // 0.26 lands on key 3 (c), where the thumb reads (3 - 1) / 8 = 0.25.
    Script script(*table, thumb.byKeyValue ? &step : nullptr, 3);
    for (const QString& s : QString::fromLatin1(thumb.steps).split(QStringLiteral(", "))) script.run(s);
    EXPECT_EQ(render(script.pager()), thumb.page);
    EXPECT_DOUBLE_EQ(script.pager().thumb(), thumb.thumb);
}

INSTANTIATE_TEST_SUITE_P(Cases, Thumb,
                         ::testing::Combine(::testing::Values(TableKind::Memory, TableKind::File),
                                            ::testing::ValuesIn(kThumbCases)),
                         [](const auto& info) {
                             return kindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Once the source fails, every move and locate returns Failed and leaves both page and highlight
// where they were.
TEST(PagingFailure, AFailedReadLeavesThePageAsItWas) {
    MemoryTable table;
    table.fill(kKeys);
    Pager pager(table.source());
    pager.setLines(3);
    ASSERT_EQ(pager.first(), Outcome::Done);
    ASSERT_EQ(pager.next(), Outcome::Done);
    table.failing = true;
    for (Outcome (Pager::*move)() : {&Pager::last, &Pager::pageDown, &Pager::reread, &Pager::first}) {
        EXPECT_EQ((pager.*move)(), Outcome::Failed);
        EXPECT_EQ(render(pager), "bGc");
    }
    EXPECT_EQ(pager.locate(4), Outcome::Failed);
    EXPECT_EQ(render(pager), "bGc");
}

// On an empty table every move succeeds with no lines, no highlighted record and the thumb at 0.
TEST(PagingEmpty, AnEmptyTableHoldsNoLinesWhateverTheMove) {
    MemoryTable table;
    Pager pager(table.source());
    pager.setLines(3);
    for (Outcome (Pager::*move)() : {&Pager::first, &Pager::last, &Pager::next, &Pager::previous, &Pager::pageDown,
                                     &Pager::pageUp, &Pager::reread}) {
        EXPECT_EQ((pager.*move)(), Outcome::Done);
        EXPECT_FALSE(pager.holdsLines());
        EXPECT_EQ(pager.highlighted(), nullptr);
        EXPECT_EQ(pager.thumb(), 0.0);
    }
}

}  // namespace
}  // namespace kv::browse::test
