// Filter expressions given as text: the three the printouts use, and the
// texts that must be refused when a run starts.
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "platform/report/report_filter.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"
#include "tests/report/report_fixture.h"

#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// Passes a certificate whose issue date lies from d1 to d2 and whose comment equals the comment
// variable. The cases below show how zero dates, letter case and trailing spaces are treated.
const QString kPeriod = QStringLiteral("(d1<=frm:datavv) and (d2>=frm:datavv) and (comment=frm:comment)");

// Converts a calendar date to the day number that both D1/D2 and the certificate's date field
// hold.
qint32 day(int year, int month, int dayOfMonth) { return *text::dayNumberOf(year, month, dayOfMonth); }

// Certificate and animal buffers, wrapped as the records a run reads, plus the program variables a
// filter names without a prefix.
struct FilterFixture {
    RecordBuffer certificate{forma1Layout()};
    RecordBuffer animal{animLayout()};
    RecordForReport certificateRecord{certificate};
    RecordForReport animalRecord{animal};
    text::PackedDecimal<5> NFORM;
    text::DateValue D1, D2;
    text::FixedText<9> COMMENT;

    // Each variable refers to the fixture's own field, so setting a field before a filter is built
    // changes what that filter compares.
    std::vector<Variable> names() {
        return {Variable::program("nform", NFORM.ref()), Variable::program("d1", D1.ref()),
                Variable::program("d2", D2.ref()), Variable::program("comment", COMMENT.ref())};
    }
};

TEST(ReportFilter, TheNumberFiltersPinTheKeyFieldAndTakeTheNumberOnce) {
    FilterFixture f;
    f.NFORM.set(1234567);
    RunInputs certificateInputs(f.certificateRecord);
    const ReportFilter byNumber(QStringLiteral("nform=FRM:nomsv"), f.names(), certificateInputs);
    RunInputs animalInputs(f.animalRecord);
    const ReportFilter byAnimal(QStringLiteral("nform=ani:nform"), f.names(), animalInputs);
    f.NFORM.set(7);  // another window's highlight moves once the run has started

    // The value 7 shows that the filter kept the 1234567 it read when it was built. The value 0
    // shows that an empty key does not pass.
    for (const qint64 number : {1234567LL, 7LL, 0LL}) {
        f.certificate.setNumber(FRM_NOMSV, number);
        f.animal.setNumber(ANI_NFORM, number);
        EXPECT_EQ(byNumber.passes(), number == 1234567) << number;
        EXPECT_EQ(byAnimal.passes(), number == 1234567) << number;
    }
    // pinned answers the value the key field is held equal to; for a field the filter does not
    // compare, it answers nullopt.
    EXPECT_EQ(byNumber.pinned(f.certificate.ref(FRM_NOMSV)), 1234567);
    EXPECT_EQ(byAnimal.pinned(f.animal.ref(ANI_NFORM)), 1234567);
    EXPECT_EQ(byAnimal.pinned(f.animal.ref(ANI_NPP)), std::nullopt);

    // The operands are reversed, and NFORM is 7 by now, so the pin is 7: the value is read when
    // the filter is built.
    RunInputs reversedInputs(f.animalRecord);
    EXPECT_EQ(ReportFilter(QStringLiteral("(ANI:NFORM = NFORM)"), f.names(), reversedInputs)
                  .pinned(f.animal.ref(ANI_NFORM)),
              7);
    RunInputs rangeInputs(f.animalRecord);
    EXPECT_EQ(ReportFilter(QStringLiteral("(nform<=ani:nform) and (nform>=ani:nform)"), f.names(), rangeInputs)
                  .pinned(f.animal.ref(ANI_NFORM)),
              std::nullopt)
        << "only an equality pins";
}

TEST(ReportFilter, ThePeriodFilterComparesDatesAndStatusByTheRules) {
    struct Case {
        qint32 d1, d2;
        const char* comment;
        qint32 issued;
        const char* status;
        bool passes;
    };
    const qint32 first = day(2011, 9, 1), fifth = day(2011, 9, 5), tenth = day(2011, 9, 10);
    const std::vector<Case> cases{
        {fifth, fifth, "Выдано", fifth, "Выдано", true},         // one day, both ends included
        {first, tenth, "Выдано", first, "Выдано", true},
        {first, tenth, "Выдано", tenth, "Выдано", true},
        {first, tenth, "Выдано", day(2011, 9, 11), "Выдано", false},
        {tenth, first, "Выдано", fifth, "Выдано", false},        // the end before the start
        {0, tenth, "Выдано", 0, "Выдано", true},                 // no start: undated certificates too
        {first, 0, "Выдано", fifth, "Выдано", false},            // no end: only undated ones could pass
        {0, 0, "Выдано", 0, "Выдано", true},
        {first, tenth, "выдано", fifth, "Выдано", false},        // letter case counts
        {first, tenth, "Выдано   ", fifth, "Выдано", true},      // trailing spaces do not
        {first, tenth, "", fifth, "", true},
        {first, tenth, "", fifth, "Испорчено", false},
    };
    // Each case needs a fresh fixture because D1, D2 and COMMENT are read when the filter is
    // built, while the record's fields may change afterwards, as they do from record to record in
    // a run.
    for (const Case& c : cases) {
        FilterFixture f;
        f.D1.set(c.d1);
        f.D2.set(c.d2);
        f.COMMENT.setText(QString::fromUtf8(c.comment));
        RunInputs inputs(f.certificateRecord);
        const ReportFilter filter(kPeriod, f.names(), inputs);
        f.certificate.setDate(FRM_DATAVV, c.issued);
        f.certificate.setText(FRM_COMMENT, QString::fromUtf8(c.status));
        EXPECT_EQ(filter.passes(), c.passes) << c.d1 << ".." << c.d2 << " " << c.comment << " / " << c.issued << " "
                                             << c.status;
    }
}

TEST(ReportFilter, ATextThatDoesNotParseOrNamesSomethingUnknownIsRefusedAtTheStart) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"nform=", "a name expected at character 7"},
        {"nform==FRM:nomsv", "a name expected at character 7"},
        {"(nform=FRM:nomsv", "\")\" expected"},
        {"nform<FRM:nomsv", "\"=\", \"<=\" or \">=\" expected at character 6"},
        {"nform=FRM:nomsv or d1=d2", "\"and\" or the end expected"},
        {"nform=FRM:nomer", "unknown name \"FRM:nomer\" at character 7"},
        {"nform=ani:nform", "unknown name \"ani:nform\""},
        {"comment=FRM:nomsv", "a text is compared with a number at character 1"},
        {"and=FRM:nomsv", "a name expected at character 1"},
        {"nform=FRM:nomsv and", "a name expected"},
        {"nform=5", "a name expected"},
    };
    // A text that is refused throws ReportError from the constructor. The message starts with the
    // filter's text and must contain the expected reason.
    for (const auto& [text, expected] : cases) {
        FilterFixture f;
        RunInputs inputs(f.certificateRecord);
        try {
            ReportFilter(QString::fromUtf8(text), f.names(), inputs);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ReportError& error) {
            const QString message = QString::fromUtf8(error.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("Filter \"%1\":").arg(QString::fromUtf8(text))) &&
                        message.contains(QLatin1String(expected)))
                << message.toStdString() << "\n  expected: " << expected;
        }
    }
    // An empty text builds a filter without raising an error.
    FilterFixture f;
    RunInputs inputs(f.certificateRecord);
    EXPECT_TRUE(ReportFilter(QString(), f.names(), inputs).passes()) << "no filter lets every record pass";
}

}  // namespace
}  // namespace kv::report::test
