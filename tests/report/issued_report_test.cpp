// The report of issued certificates in the page model: which certificates
// the period and status select, in what order, the header's and an entry's
// texts at their places, 19 entries to a page and none below 290 mm, with
// the issuer lines of each page's first certificate, the count in full once
// after the last entry, and values fixed when the report starts.
#include "platform/report/report_fonts.h"
#include "platform/window/layout.h"
#include "tests/report/issued_fixture.h"

#include <QLineF>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

using State = ReportRun::State;

// The progress window is found under the report's own name. Its cancel button, control 4, must
// keep its font and its x of 45 with width 50; the width is compared as an optional because a
// control may have none. The bound names are compared as an ordered list, so the same names bound
// in another order also fail.
TEST(IssuedReportLayout, HoldsItsOwnProgressWindowAndBindsItsValuesInOrder) {
    expectProgressWindow(QStringLiteral("Rep_input1"),
                         {"Готовность...", "Arial CYR", 8, "Отмена", QString(), QString()});
    const window::WindowLayout progressWindow = window::loadLayout(QStringLiteral("Rep_input1"));
    const window::ControlLayout& cancel = *progressWindow.control(4);
    EXPECT_EQ(cancel.font.name, QStringLiteral("Arial CYR"));
    EXPECT_EQ(std::pair(cancel.at->x, cancel.at->width), std::pair(45, std::optional<int>(50)));

    const ReportLayout report = loadReportLayout(QStringLiteral("Rep_input1"));
    EXPECT_EQ(report.title, QStringLiteral("Rep_input1")) << "no title of its own: the print job takes the name";
    EXPECT_EQ(boundNames(report), (QStringList{"FRM:Z2", "COMMENT", "D1", "D2", "FRM:Z3", "FRM:Z4", "Z2", "FRM:NOMSV",
                                               "FRM:DATAVV", "FRM:F1", "FRM:F50", "FRM:F2", "FRM:F3", "FRM:F48"}))
        << "the count is the report's own, 32 bits, bound to no variable";
}

// Adds nothing to IssuedTest; it only names this group of tests.
class IssuedReport : public IssuedTest {};

// Eight certificates are stored once, each given by number and September day (0 for undated) and
// by a status where it differs from Выдано. Each case then sets the period and the status and runs
// the report afresh over all of them.
TEST_F(IssuedReport, ThePeriodAndTheStatusSelectTheCertificatesListedInFileOrder) {
    for (const Issued& certificate :
         {issued(30, 1), issued(10, 5), issued(20, 5, QStringLiteral("Испорчено")), issued(40, 0), issued(50, 10),
          issued(60, 5, QString()), issued(70, 0, QString()), issued(80, 10, QStringLiteral("выдано"))})
        store(certificate);
    struct Case {
        const char* what;
        int from, to;  // days of September 2011; 0: no date
        const char* status;
        QStringList numbers;  // none: "No Records"
    };
    // Worked: for days 1 to 30 with Выдано, 30 (day 1), 10 (day 5) and 50 (day 10) pass, and 40,
    // undated, does not; they list in the order stored, not by date. With a first day of 0 the
    // undated 40 passes too, since its 0 lies in 0..5. A last day of 0 lets nothing dated through.
    const std::vector<Case> cases{
        {"the month, in file order", 1, 30, "Выдано", {"30", "10", "50"}},
        {"one day", 5, 5, "Выдано", {"10"}},
        {"the last day before the first", 10, 1, "Выдано", {}},
        {"no first day: from the undated on", 0, 5, "Выдано", {"30", "10", "40"}},
        {"no last day: only the undated, with no first day", 1, 0, "Выдано", {}},
        {"neither day", 0, 0, "Выдано", {"40"}},
        {"a blank status", 1, 30, "", {"60"}},
        {"a blank status from no first day", 0, 30, "", {"60", "70"}},
        {"the status's letter case counts", 1, 30, "выдано", {"80"}},
        {"another status", 1, 30, "Испорчено", {"20"}},
        {"a status typed freely", 1, 30, "Утеряно", {}},
    };
    for (const Case& c : cases) {
        // A day of 0 is stored as day number 0, "no date"; any other day as its day number, which
        // the dereference requires to exist.
        globals.D1.set(c.from == 0 ? 0 : *text::dayNumberOf(2011, 9, c.from));
        globals.D2.set(c.to == 0 ? 0 : *text::dayNumberOf(2011, 9, c.to));
        globals.COMMENT.setText(QString::fromUtf8(c.status));
        // Each case starts a new run with the values just set.
        const Trace trace = report();
        // An empty selection ends in NoRecords, and its pages are not examined.
        if (c.numbers.isEmpty()) {
            EXPECT_EQ(trace.end, State::NoRecords) << c.what;
            continue;
        }
        ASSERT_EQ(trace.end, State::Completed) << c.what;
        // Numbers are compared trimmed, in page order across all pages.
        EXPECT_EQ(trimmedTextsOf(trace.pages, kNumber), c.numbers) << c.what;
        // The count appears exactly once and equals the number of entries listed.
        EXPECT_EQ(trimmedTextsOf(trace.pages, kCount), QStringList{QString::number(c.numbers.size())}) << c.what;
    }
}

// One certificate, 1234567 of 5 September, gives one page. Each spot is a control, its text, x and
// y in millimetres, an optional width and height, a font and an alignment; only the title has
// weight 700. The certificate's number ends the issuer, officer, receiver and address texts,
// telling them from the header's own. Control 22 shows the short receiver cut to 17 characters,
// ending in "123". Days take two places with a leading space, and the count is right-aligned in
// six.
TEST_F(IssuedReport, TheHeaderAnEntryAndTheCountStandAtTheirPlacesInTheirFonts) {
    store(issued(1234567, 5));
    const Trace trace = report();
    ASSERT_EQ(trace.end, State::Completed);
    ASSERT_EQ(trace.pages.size(), 1u);
    const Page& page = trace.pages[0];
    const ReportFont small{"Arial CYR", 8, 400, false}, plain{"Arial CYR", 9, 400, false};
    const std::vector<TextSpot> spots{
        {2, "Калининский район 1234567", 12, 11, 60, 5, small},
        {3, "Отчёт о документах \"Форма №1\"", 73, 11, {}, {}, {"Arial CYR", 9, 700, false}},
        {4, "(", 125, 11, {}, {}, plain},
        {5, "Выдано", 126, 11, {}, {}, plain},
        {6, ")", 143, 11, {}, {}, plain},
        {7, " 1.09.2011", 155, 11, {}, {}, plain, Align::Right},
        {8, "30.09.2011", 175, 11, {}, {}, plain, Align::Right},
        {9, "ГБУ \"Калининская СББЖ\" 1234567", 12, 15, 60, 5, small},
        {10, "ветлечебница 1234567", 12, 19, 60, 5, small},
        {12, "№", 22, 24, {}, {}, plain},
        {13, "Дата", 40, 24, {}, {}, plain},
        {14, "Кому", 101, 24, {}, {}, plain},
        {15, "Кто выдал", 155, 24, {}, {}, plain},
        {16, "свидетельства", 14, 28, {}, {}, plain},
        {17, "выдачи", 40, 28, {}, {}, plain},
        {18, "Кто получил", 155, 28, {}, {}, plain},
        {20, "1234567", 14, 35, {}, {}, {"Arial CE", 9, 400, false}, Align::Right},
        {21, " 5.09.2011", 34, 35, {}, {}, plain, Align::Right},
        {22, "ООО \"Заречье\" 123", 55, 35, {}, {}, plain},
        {23, "Иванова А. П. 1234567", 155, 35, 40, 5, plain},
        {24, "общество с ограниченной ответственностью \"Заречье\" 1234567", 55, 39, 97, 5, plain},
        {25, "г. Тверь, ул. Советская, д. 1234567", 55, 43, 96, 5, plain},
        {26, "Петров И. С. 1234567", 155, 39, 40, 5, plain},
        {28, "Выдано документов \"Форма №1\":", 118, 50, {}, {}, plain},
        {29, "     1", 171, 50, {}, {}, plain, Align::Right},
    };
    for (const TextSpot& spot : spots)
        expectTextAt(page, spot, QStringLiteral("control %1").arg(spot.control).toStdString());
    EXPECT_EQ(textsOf(page).size(), spots.size()) << "nothing else is printed";

    std::vector<QRectF> boxes;
    std::vector<QLineF> lines;
    // Boxes and lines are kept in the order the page lists them, which the comparisons below
    // depend on.
    for (const PageItem& item : page.items) {
        if (const auto* box = std::get_if<BoxItem>(&item)) boxes.push_back(box->rect);
        if (const auto* line = std::get_if<LineItem>(&item)) lines.emplace_back(line->from, line->to);
    }
    // The column titles' box spans 23 to 33 mm. The count's box starts at 49 mm, just past where
    // the 13 mm entry from 35 mm ends at 48.
    EXPECT_EQ(boxes, (std::vector<QRectF>{{12, 23, 182, 10}, {114, 49, 81, 6}}))
        << "the column titles' and the count's";
    // The rule at 47 mm runs from the titles' box's left at 12 mm to its right at 194 (12 + 182).
    EXPECT_EQ(lines, std::vector<QLineF>{QLineF(12, 47, 194, 47)}) << "the rule under the entry";
}

// Certificates are numbered from 1 in file order, so a page's first number is one more than the
// entries on the pages before it.
TEST_F(IssuedReport, NineteenEntriesFillAPageAbove290mmAndEachPageIsHeadedByTheIssuerLinesOfItsFirstCertificate) {
    struct Case {
        int passing;
        std::vector<int> entriesPerPage;
        double countTop;  // on the last page
    };
    // countTop is 35 mm for the first entry, plus 13 mm per entry on the last page, plus a 2 mm
    // gap. Worked: 19 entries give 284 mm, and the count's 6 mm box then ends at 290.
    const std::vector<Case> cases{
        {19, {19}, 35 + 19 * 13 + 2},  // the 19th ends at 282 mm, the count's line at 290 mm
        {20, {19, 1}, 35 + 13 + 2},    // the 20th would end at 295 mm: a new page under a new header
        {45, {19, 19, 7}, 35 + 7 * 13 + 2},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.passing) + " certificates";
        // Each case's certificates are stored alongside those of earlier cases. The status unique
        // to the case, and the Образец record stored after each certificate, keep all others out
        // of its selection.
        const QString status = QStringLiteral("серия %1").arg(c.passing);  // this case's alone
        for (int n = 1; n <= c.passing; ++n) {
            // n % 28 + 1 gives days 1 to 28, all inside September.
            store(issued(n, n % 28 + 1, status));
            store(issued(1000 + n, n % 28 + 1, QStringLiteral("Образец")));
        }
        globals.COMMENT.setText(status);
        const Trace trace = report();
        ASSERT_EQ(trace.end, State::Completed) << what;
        ASSERT_EQ(trace.pages.size(), c.entriesPerPage.size()) << what;
        int first = 1;
        for (std::size_t p = 0; p < trace.pages.size(); ++p) {
            const Page& page = trace.pages[p];
            const std::string where = what + ", page " + std::to_string(p + 1);
            const auto entries = itemsOf(page, kNumber);
            ASSERT_EQ(entries.size(), std::size_t(c.entriesPerPage[p])) << where;
            for (std::size_t e = 0; e < entries.size(); ++e)
                EXPECT_DOUBLE_EQ(entries[e]->box().top(), 35 + 13 * double(e)) << where;
            // min keeps the expected number within the certificates stored.
            const int heading = std::min(first, c.passing);
            EXPECT_EQ(itemsOf(page, kIssuerLine).at(0)->text(), QStringLiteral("Калининский район %1").arg(heading))
                << where << ": the first certificate on the page, or the last one printed";
            EXPECT_EQ(itemsOf(page, kTitle).size(), 1u) << where;
            EXPECT_LE(lowestPoint(page), 290) << where << ": above the printer's dead margin";
            first += c.entriesPerPage[p];
        }
        const Page& last = trace.pages.back();
        EXPECT_EQ(trimmedTextsOf(trace.pages, kCount), QStringList{QString::number(c.passing)}) << what;
        // The count's label and its value share one top.
        EXPECT_DOUBLE_EQ(itemsOf(last, kCountText).at(0)->box().top(), c.countTop) << what;
        EXPECT_DOUBLE_EQ(itemsOf(last, kCount).at(0)->box().top(), c.countTop) << what;
    }
}

// 52 × 19 = 988 entries fill 52 pages and leave 12 for the 53rd. The count's box must be at least
// as wide as "1000" in its font, so no digit is clipped.
TEST_F(IssuedReport, ACountOfAThousandPrintsWhole) {
    for (int n = 1; n <= 1000; ++n) store(issued(n, 5));
    const Trace trace = report();
    ASSERT_EQ(trace.end, State::Completed);
    EXPECT_EQ(trace.pages.size(), 53u) << "52 pages of 19 entries, then 12 entries and the count";
    const auto count = itemsOf(trace.pages.back(), kCount);
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0]->text().trimmed(), QStringLiteral("1000"));
    EXPECT_GE(count[0]->box().width(), textWidthMm(count[0]->font(), QStringLiteral("1000")));
}

// The quiet run must come first, because the callback leaves the globals changed.
TEST_F(IssuedReport, PeriodStatusAndIssuerLineChangedDuringTheReportLeaveItsPagesAsTheyWereAtItsStart) {
    for (int n = 1; n <= 45; ++n) {
        store(issued(n, n % 28 + 1));
        store(issued(1000 + n, n % 28 + 1, QStringLiteral("Испорчено")));
    }
    const Trace quiet = report(3);
    // The callback runs between steps with the step's number, changing the period, the status and
    // the first issuer line each time. The pages must still match the quiet run's text for text.
    const Trace disturbed = runToEnd(*start(), 3, [&](int step) {
        globals.D1.set(*text::dayNumberOf(2011, 9, 20));
        globals.D2.set(*text::dayNumberOf(2012, 1, 1));
        globals.COMMENT.setText(QStringLiteral("Испорчено"));
        globals.Z2.setText(QStringLiteral("Псковский район %1").arg(step));
    });
    ASSERT_EQ(disturbed.end, State::Completed);
    ASSERT_EQ(quiet.pages.size(), 3u);
    ASSERT_EQ(disturbed.pages.size(), quiet.pages.size());
    for (std::size_t p = 0; p < quiet.pages.size(); ++p)
        EXPECT_EQ(textsOf(disturbed.pages[p]), textsOf(quiet.pages[p])) << "page " << p + 1;
    // The status in each of the three page headers stays the one the run started with.
    EXPECT_EQ(trimmedTextsOf(disturbed.pages, kStatus), (QStringList{"Выдано", "Выдано", "Выдано"}));
    EXPECT_EQ(trimmedTextsOf(disturbed.pages, kCount), QStringList{"45"}) << "one group, one count";
}

}  // namespace
}  // namespace kv::report::test
