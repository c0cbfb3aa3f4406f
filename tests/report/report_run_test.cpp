// A run over a real table: the two roads to the same records, batches that
// resume, the percentage, inputs fixed at the start, and the ways a run ends.
#include "data/table_layouts.h"
#include "platform/report/report_run.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"
#include "tests/report/report_fixture.h"
#include "tests/store/station.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

using State = ReportRun::State;

// An animal list: the issuer line on every page, a row per animal, a
// footer with the officer's position after each certificate's animals.
const char* const kAnimals = R"({"report": {
  "area": [10, 20, 190, 270], "font": {"name": "Arial CYR", "size": 9},
  "bands": [
    {"kind": "header", "number": 1, "at": [10, 5, 190, 12], "controls": [
      {"number": 2, "kind": "text", "use": "Z1", "at": [0, 0, 100, 5], "picture": "s48"}]},
    {"kind": "break", "use": "ANI:NFORM", "bands": [
      {"kind": "detail", "number": 18, "at": [0, 0, 190, 6], "controls": [
        {"number": 20, "kind": "text", "use": "ANI:NPP", "at": [0, 0], "picture": "n_5b"},
        {"number": 21, "kind": "text", "use": "ANI:KICHKA", "at": [20, 0, 60, 5], "picture": "s15"}]},
      {"kind": "footer", "at": [0, 0, null, 10], "controls": [
        {"number": 28, "kind": "text", "use": "P3", "at": [100, 2, 64, 5], "picture": "s36"}]}]}]}})";

// Compares the program variable nform with each animal's ANI:NFORM; this form pins the key, so the
// run can read only the matching animals, as the step counts in the first test show.
const QString kByNumber = QStringLiteral("nform=ani:nform");
// The same records, by a filter that pins no key: the whole table is read.
const QString kByNumberUnpinned = QStringLiteral("(nform<=ani:nform) and (nform>=ani:nform)");

// Gives each test open tables, the animals' record to print from, the parsed kAnimals layout and
// the program variables the layout and filters bind; thread is declared first because record is
// built from its tables and members are initialised in declaration order.
class ReportRunTest : public ::testing::Test {
protected:
    ThreadFixture thread;
    RecordForReport record{thread.tables.ANI_RECORD};
    ReportLayout layout = layoutOf(kAnimals);
    text::FixedText<48> Z1, P3;
    text::PackedDecimal<5> NFORM;

    void SetUp() override {
        // Tables are opened before any test adds animals; Z1 and P3 get the texts that the header
        // and footer print.
        thread.openTables();
        Z1.setText(QStringLiteral("Тверская область"));
        P3.setText(QStringLiteral("ветеринарный врач"));
    }

    // The uses follow layout.uses in order, Z1, ANI:NFORM, ANI:NPP, ANI:KICHKA, P3, since the run
    // checks them by position and name; the second list binds nform for the filter, and 18 names
    // the detail band to print.
    RunSettings settings(const QString& filter, Order order = Order::Record) {
        return {{Variable::program("Z1", Z1.ref()), Variable::field("ANI:NFORM"), Variable::field("ANI:NPP"),
                 Variable::field("ANI:KICHKA"), Variable::program("P3", P3.ref())},
                {Variable::program("nform", NFORM.ref())},
                18,
                order,
                filter,
                {}};
    }

    std::unique_ptr<ReportRun> start(const QString& filter, Order order = Order::Record) {
        return std::make_unique<ReportRun>(layout, *thread.tables.RELATE_ANIM, record, settings(filter, order));
    }

    // ANIM of 70 animals of the certificates 0..6, in turn.
    void fillTable() {
        // Animal i goes to certificate i % 7, so each certificate gets 10 animals: certificate 3
        // gets i = 3, 10, …, 66, which the rows below print as Зорька 3 to Зорька 66.
        for (int i = 0; i < 70; ++i) thread.addAnimal(i % 7, i);
    }
};

// Collects the text of control 21, the animal's ANI:KICHKA, from every page in page order, so two
// runs can be compared row by row.
QStringList rowsOf(const std::vector<Page>& pages) {
    QStringList rows;
    for (const Page& page : pages)
        for (const TextItem* item : itemsOf(page, 21)) rows << item->text();
    return rows;
}

TEST_F(ReportRunTest, ThroughTheKeyAndThroughTheWholeTableTheSameRecordsComeWithTheSamePercentages) {
    fillTable();
    NFORM.set(3);
    auto keyRun = start(kByNumber);
    const Trace key = runToEnd(*keyRun);
    auto tableRun = start(kByNumberUnpinned);
    const Trace table = runToEnd(*tableRun);

    ASSERT_EQ(key.end, State::Completed);
    ASSERT_EQ(table.end, State::Completed);
    EXPECT_EQ(rowsOf(key.pages), rowsOf(table.pages));
    EXPECT_EQ(rowsOf(key.pages).size(), 10);
    EXPECT_EQ(rowsOf(key.pages).first(), QStringLiteral("Зорька 3"));
    EXPECT_EQ(rowsOf(key.pages).last(), QStringLiteral("Зорька 66")) << "in the order the file holds them";
    EXPECT_EQ(key.percents, table.percents);
    // Each percentage is passed × 100 / 70 over the whole table: the 3rd animal gives 300 / 70 = 4
    // and the 10th 1000 / 70 = 14, though only ten animals pass.
    EXPECT_EQ(key.percents, (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 12, 14}))
        << "the animals printed against the whole table";
    // The key road needs about one step per animal of the certificate, while the unpinned filter
    // must step through all 70 records.
    EXPECT_LE(key.steps, 11) << "the key road reads only the certificate's animals";
    EXPECT_GE(table.steps, 70);
}

TEST_F(ReportRunTest, NumberZeroIsReadThroughTheWholeTableInRecordOrderButHasNoRecordsInKeyOrder) {
    fillTable();
    // Every animal with i % 7 == 0 carries certificate 0, ten in all.
    NFORM.set(0);
    auto recordRun = start(kByNumber);
    const Trace records = runToEnd(*recordRun, 1000);
    ASSERT_EQ(records.end, State::Completed);
    EXPECT_EQ(rowsOf(records.pages).size(), 10) << "the key holds no entry for 0, the file does";

    // In key order the same filter finds nothing and the run ends as NoRecords.
    auto keyRun = start(kByNumber, Order::Key);
    EXPECT_EQ(runToEnd(*keyRun, 1000).end, State::NoRecords);
}

TEST_F(ReportRunTest, BatchesResumeWhereTheyStoppedWhenRecordsAreAddedBetweenThem) {
    // Four animals of certificate 5 at first; the callback adds one of certificate 5 and one of 6
    // at each of its first steps, with keys from 101 on that stay unique across both filters
    // because added is shared.
    for (int i = 1; i <= 4; ++i) thread.addAnimal(5, i);
    NFORM.set(5);
    int added = 100;
    for (const QString& filter : {kByNumber, kByNumberUnpinned}) {
        auto run = start(filter);
        const Trace trace = runToEnd(*run, 2, [&](int step) {
            if (step > 2) return;
            thread.addAnimal(5, ++added);
            thread.addAnimal(6, ++added);
        });
        ASSERT_EQ(trace.end, State::Completed) << filter.toStdString();
        QStringList stored;
        std::vector<store::Row> rows;
        // The expected rows come from reading the file directly in record order and keeping the
        // animals of certificate 5, apart from the run's own reading.
        ASSERT_EQ(thread.tables.ACCESS_ANIM->readRecordOrder(0, 1000, rows), store::Outcome::Done);
        for (const store::Row& row : rows) {
            thread.tables.ANI_RECORD.setBytes(row.bytes);
            if (thread.tables.ANI_RECORD.number(ANI_NFORM) == 5) stored << thread.tables.ANI_RECORD.text(ANI_KICHKA);
        }
        // stored grows across the loop: the first run leaves the four first animals of 5 plus two
        // added meanwhile, the second run adds two more, so 6 and then 8 animals of certificate 5
        // must all be printed.
        EXPECT_EQ(stored.size(), filter == kByNumber ? 6 : 8);
        EXPECT_EQ(rowsOf(trace.pages), stored) << "each record once, in file order, those added meanwhile too: "
                                               << filter.toStdString();
    }
}

TEST_F(ReportRunTest, ThePercentageNeverExceeds100NorGoesBackwardsWhileAnotherStationAdds) {
    // Five of the ten animals carry certificate 5; during the first steps the callback adds five
    // more of 5 each time, so more animals pass than the table held at the start and passed × 100
    // / 10 alone would run past 100.
    for (int i = 1; i <= 10; ++i) thread.addAnimal(i % 2 == 0 ? 5 : 6, i);
    NFORM.set(5);
    auto run = start(kByNumber);
    const Trace trace = runToEnd(*run, 1, [&](int step) {
        if (step <= 3)
            for (int i = 0; i < 5; ++i) thread.addAnimal(5, 100 + i);
    });
    ASSERT_EQ(trace.end, State::Completed);
    ASSERT_FALSE(trace.percents.empty());
    EXPECT_TRUE(std::is_sorted(trace.percents.begin(), trace.percents.end()));
    EXPECT_EQ(trace.percents.back(), 100) << "more passed than the table held when the run started";
}

// The count form's total is the count of records the table keeps when the
// run starts, taken without reading them (here set apart from the records
// the file holds, to tell the two apart), whether the filter pins the key
// or the whole table is read. Animals another station adds meanwhile are
// read, and change the total of the next run only.
TEST_F(ReportRunTest, TheCountFormsTotalIsTheCountTheTableKeepsWhenTheRunStarts) {
    fillTable();
    NFORM.set(3);
    const QString animals = thread.dir.file(QStringLiteral("ANIM.sqlite"));
    for (const QString& filter : {kByNumber, kByNumberUnpinned}) {
        SCOPED_TRACE(filter.toStdString());
        // record_count is set to 40 before each road while the file holds 70 animals, so a total
        // taken from it shows in the percentages; rawExec gives an empty string when the statement
        // succeeds.
        ASSERT_EQ(store::test::rawExec(animals, QStringLiteral("UPDATE record_count SET n = 40")), "");
        auto run = start(filter);
        const Trace trace = runToEnd(*run, 1, [&](int step) {
            if (step == 2)
                for (int i = 0; i < 5; ++i) thread.addAnimal(3, 200 + i);
        });
        ASSERT_EQ(trace.end, State::Completed);
        std::vector<int> expected;
        // Expected percentages use 40 throughout, even after the five animals added at step 2: the
        // 15th printed gives 1500 / 40 = 37.
        for (int passed = 1; passed <= int(trace.percents.size()); ++passed) expected.push_back(passed * 100 / 40);
        EXPECT_EQ(trace.percents, expected);
        EXPECT_GE(trace.percents.size(), 15u) << "the animals added meanwhile are printed too";
    }
}

TEST_F(ReportRunTest, GlobalsChangedDuringARunLeaveItsPagesAsTheyWereAtItsStart) {
    // Sixty animals of certificate 5, enough for the two pages checked below.
    for (int i = 1; i <= 120; ++i) thread.addAnimal(i % 2 == 0 ? 5 : 6, i);
    NFORM.set(5);
    auto quiet = start(kByNumber);
    const Trace unchanged = runToEnd(*quiet, 3);

    auto disturbed = start(kByNumber);
    // At every step the callback changes the filter's nform and the texts of Z1 and P3; the pages
    // must still match the undisturbed run.
    const Trace changed = runToEnd(*disturbed, 3, [&](int step) {
        NFORM.set(6 + step % 2);
        Z1.setText(QStringLiteral("Псковская область %1").arg(step));
        P3.setText(QStringLiteral("главный врач"));
    });
    ASSERT_EQ(changed.end, State::Completed);
    ASSERT_EQ(changed.pages.size(), unchanged.pages.size());
    ASSERT_EQ(changed.pages.size(), 2u);
    for (std::size_t i = 0; i < changed.pages.size(); ++i)
        EXPECT_EQ(textsOf(changed.pages[i]), textsOf(unchanged.pages[i])) << "page " << i + 1;
    // Control 2 is the header's Z1; page 2 still shows the text set in SetUp.
    EXPECT_EQ(itemsOf(changed.pages[1], 2).at(0)->text(), QStringLiteral("Тверская область"));
    EXPECT_EQ(itemsOf(changed.pages[1], 28).size(), 1u) << "one group, one footer";
}

TEST_F(ReportRunTest, AStepFormShows50WhileEveryRecordCarriesTheSameNumber) {
    ThreadFixture& t = thread;
    for (const qint64 number : {10, 20, 20, 30}) {
        // Each certificate is built from a cleared record, so no field of the previous one carries
        // over before addCertificate stores it.
        t.tables.FRM_RECORD.clear();
        t.tables.FRM_RECORD.setNumber(FRM_NOMSV, number);
        t.tables.FRM_RECORD.setText("FRM:F1", QStringLiteral("получатель %1").arg(number));
        t.addCertificate();
    }
    RecordForReport certificate(t.tables.FRM_RECORD);
    const ReportLayout front = layoutOf(R"({"report": {"area": [0, 0, 210, 297], "bands": [
        {"kind": "detail", "number": 1, "at": [0, 0, 210, 297], "controls": [
          {"number": 10, "kind": "text", "use": "FRM:F1", "at": [151, 70, 39, 5], "picture": "s17"}]}]}})");
    // Runs the front layout over RELATE_FORMA1 in key order with FRM:F1 as the one printed
    // variable and nform bound for the filter.
    auto runFor = [&](const QString& filter) {
        return std::make_unique<ReportRun>(front, *t.tables.RELATE_FORMA1, certificate,
                                           RunSettings{{Variable::field("FRM:F1")},
                                                       {Variable::program("nform", NFORM.ref())},
                                                       1,
                                                       Order::Key,
                                                       filter,
                                                       QStringLiteral("FRM:NOMSV")});
    };
    NFORM.set(20);
    auto pinned = runFor(QStringLiteral("nform=FRM:nomsv"));
    const Trace one = runToEnd(*pinned);
    ASSERT_EQ(one.end, State::Completed);
    // The two certificates numbered 20 are the only ones the pinned filter passes, and each shows
    // 50 rather than a share of the table's four.
    EXPECT_EQ(one.percents, (std::vector<int>{50, 50}));
    EXPECT_EQ(one.pages.size(), 2u) << "a page per certificate of the number";

    auto range = runFor(QStringLiteral("nform<=FRM:nomsv"));
    EXPECT_EQ(runToEnd(*range).percents, (std::vector<int>{1, 1, 100})) << "20, 20 and 30 between 20 and 30";
    NFORM.set(99);
    // No certificate is numbered 99.
    auto none = runFor(QStringLiteral("nform=FRM:nomsv"));
    EXPECT_EQ(runToEnd(*none).end, State::NoRecords);
}

TEST_F(ReportRunTest, QuickScanReadsTheSameRecordsAndEndsWithTheRun) {
    fillTable();
    NFORM.set(4);
    auto plain = start(kByNumberUnpinned);
    const Trace slow = runToEnd(*plain, 50);
    // Quick scan is switched on on the relation only after the slow trace was taken without it.
    thread.tables.RELATE_ANIM->SETQUICKSCAN(true, true);
    {
        auto quick = start(kByNumberUnpinned);
        const Trace fast = runToEnd(*quick, 50);
        EXPECT_EQ(rowsOf(fast.pages), rowsOf(slow.pages));
        EXPECT_EQ(fast.percents, slow.percents);
    }
    EXPECT_FALSE(thread.tables.ACCESS_ANIM->quickScan()) << "the run switches it off as it ends";
}

// Writes an animal into the data file, as another station would, while each
// message is up, and keeps what the write came to ("" when it was stored).
class WritingPresenter : public errors::ScriptedPresenter {
public:
    explicit WritingPresenter(const QString& animals) : animals_(animals) {}
    // Writes before passing the box on to the scripted answer, so the write happens while the
    // message is up; the result string is kept for each message shown.
    unsigned show(const errors::MessageBoxSpec& box) override {
        writes << store::test::rawExec(animals_, QStringLiteral("INSERT INTO records(key, data) VALUES(9, zeroblob(110))"));
        return ScriptedPresenter::show(box);
    }
    QStringList writes;

private:
    QString animals_;
};

// A damaged animal among those of the number is passed over and shown once,
// after the read that met it has ended: while its message is up, nothing of
// the file is held and another station can write it.
TEST_F(ReportRunTest, ADamagedRecordIsPassedOverAndShownOnceTheReadThatMetItHasEnded) {
    fillTable();
    NFORM.set(3);
    const QString animals = thread.dir.file(QStringLiteral("ANIM.sqlite"));
    // The record at pos 11, the eleventh animal added (i = 10, certificate 3), is cut to its first
    // 50 bytes, so it can no longer be read as an animal.
    ASSERT_EQ(store::test::rawExec(animals, QStringLiteral("UPDATE records SET data = substr(data, 1, 50) WHERE pos = 11")),
              "");
    for (const QString& filter : {kByNumber, kByNumberUnpinned}) {
        SCOPED_TRACE(filter.toStdString());
        WritingPresenter presenter(animals);
        auto run = start(filter);
        const Trace trace = runToEnd(*run, 1000);
        ASSERT_EQ(trace.end, State::Completed);
        EXPECT_EQ(rowsOf(trace.pages).size(), 9);
        EXPECT_FALSE(rowsOf(trace.pages).contains(QStringLiteral("Зорька 10")));
        // The key road shows the message once and its write succeeds, an empty result; the
        // unpinned road meets the same record but shows nothing, so its writes stay empty, since
        // the message comes once in the process.
        EXPECT_EQ(presenter.writes, QStringList(filter == kByNumber ? 1 : 0, QString()))
            << "shown once in the process, with nothing of the file held";
    }
}

TEST_F(ReportRunTest, ARunEndsWithoutPagesWhenNothingPassesOrTheTableCannotBeRead) {
    fillTable();
    NFORM.set(77);
    auto nothing = start(kByNumber);
    // No animal carries certificate 77, so the first step already ends the run.
    EXPECT_EQ(nothing->step({}), State::NoRecords);
    EXPECT_EQ(nothing->step({}), State::NoRecords) << "an ended run stays ended";

    // Closing the table and clearing the presenter lets the check below tell that the run showed
    // no message of its own.
    thread.tables.RELATE_ANIM->CLOSE();
    thread.presenter.clear();
    auto closed = start(kByNumber);
    EXPECT_EQ(closed->step({}), State::TableNotOpen);
    EXPECT_TRUE(thread.presenter.shown().empty()) << "a closed table is never read";
}

TEST(ReportRunOpening, ATableThatFailsToOpenEndsTheRunAfterTheFileManagersMessage) {
    ThreadFixture thread;
    // Overwrites ANIM.sqlite with 4096 bytes of 'x' so that opening the table fails and the file
    // manager shows at least one message.
    QFile file(thread.dir.file(QStringLiteral("ANIM.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_NE(thread.tables.RELATE_ANIM->OPEN(), store::Outcome::Done);
    const std::size_t shown = thread.presenter.shown().size();
    EXPECT_GE(shown, 1u);

    RecordForReport record(thread.tables.ANI_RECORD);
    const ReportLayout layout = layoutOf(kAnimals);
    text::FixedText<48> Z1, P3;
    text::PackedDecimal<5> NFORM;
    // Built without the fixture, whose SetUp opens the tables; the settings are those that
    // settings(kByNumber) gives.
    ReportRun run(layout, *thread.tables.RELATE_ANIM, record,
                  {{Variable::program("Z1", Z1.ref()), Variable::field("ANI:NFORM"), Variable::field("ANI:NPP"),
                    Variable::field("ANI:KICHKA"), Variable::program("P3", P3.ref())},
                   {Variable::program("nform", NFORM.ref())},
                   18,
                   Order::Record,
                   kByNumber,
                   {}});
    EXPECT_EQ(run.step({}), State::TableNotOpen);
    EXPECT_EQ(thread.presenter.shown().size(), shown) << "no second message: the closed table is not read";
}

TEST_F(ReportRunTest, MistakesInTheBindingsAreNamedWhenTheRunStarts) {
    // Builds a temporary run only for its constructor's checks and returns the ReportError
    // message, or "accepted" when none is thrown.
    auto failure = [&](RunSettings s, const ReportLayout& in) -> QString {
        try {
            ReportRun(in, *thread.tables.RELATE_ANIM, record, std::move(s));
        } catch (const ReportError& error) {
            return QString::fromUtf8(error.what());
        }
        return QStringLiteral("accepted");
    };
    RunSettings fewer = settings(kByNumber);
    // Dropping P3 leaves four variables against the five the layout binds.
    fewer.uses.pop_back();
    EXPECT_EQ(failure(fewer, layout), QStringLiteral("Report layout fixture.json binds 5 variables; 4 were given"));
    RunSettings misnamed = settings(kByNumber);
    // The fifth variable is renamed P4: the count matches but the footer's control 28 names P3,
    // and the message names the band and control.
    misnamed.uses[4] = Variable::program("P4", P3.ref());
    EXPECT_EQ(failure(misnamed, layout), QStringLiteral("Report layout fixture.json, footer band, control 28 uses "
                                                        "\"P3\", bound to \"P4\""));
    RunSettings noBand = settings(kByNumber);
    noBand.detailBand = 19;
    EXPECT_EQ(failure(noBand, layout), QStringLiteral("Report layout fixture.json has no detail band 19"));
    // ani:nomer names no field, and the filter is checked when the run starts.
    EXPECT_TRUE(failure(settings(QStringLiteral("nform=ani:nomer")), layout).contains(QLatin1String("unknown name")));

    const ReportLayout odd = layoutOf(R"({"report": {"area": [0, 0, 210, 297], "bands": [
        {"kind": "detail", "number": 1, "at": [0, 0, 210, 6], "controls": [
          {"number": 2, "kind": "text", "use": "ANI:KLICHKA", "at": [0, 0]},
          {"number": 3, "kind": "text", "use": "ANI:KICHKA", "picture": "n_5b", "at": [50, 0]}]}]}})");
    // Only the uses, the program list and the detail band are given; the other settings keep their
    // defaults. The layout names ANI:KLICHKA, which the record lacks, and only control 2 is named.
    const RunSettings unknownField{{Variable::field("ANI:KLICHKA"), Variable::field("ANI:KICHKA")}, {}, 1};
    EXPECT_EQ(failure(unknownField, odd),
              QStringLiteral("Report layout fixture.json, detail band 1, control 2: the record has no field "
                             "\"ANI:KLICHKA\""));
    const ReportLayout mispictured = layoutOf(R"({"report": {"area": [0, 0, 210, 297], "bands": [
        {"kind": "detail", "number": 1, "at": [0, 0, 210, 6], "controls": [
          {"number": 3, "kind": "text", "use": "ANI:KICHKA", "picture": "n_5b", "at": [50, 0]}]}]}})");
    // A number picture on the text field ANI:KICHKA parses as a layout but is rejected once the
    // run matches it to the record's field.
    EXPECT_EQ(failure({{Variable::field("ANI:KICHKA")}, {}, 1}, mispictured),
              QStringLiteral("Report layout fixture.json, detail band 1, control 3: the picture \"n_5b\" does not "
                             "suit ANI:KICHKA"));
}

}  // namespace
}  // namespace kv::report::test
