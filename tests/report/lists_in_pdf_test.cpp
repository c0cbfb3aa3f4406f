// The animal lists and the report of issued certificates drawn to PDF: the
// header, the rows or entries and the footer where the page model puts
// them, within half a millimetre, and the lists' grid ruled under the
// heading box, as the sheet shows it rasterised.
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "tests/report/issued_fixture.h"
#include "tests/report/list_fixture.h"
#include "tests/support/word_overlaps.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// How far a word's edge in the PDF may lie from where the page model puts it.
constexpr double kToleranceMm = 0.5;

// Where a text's letters start and end on the sheet, in millimetres.
struct Ink {
    // Millimetres from the sheet's left edge.
    double start, end;
};

// Finds where a text's visible letters begin and end, ignoring the spaces around them. leading is
// the width of the spaces before the trimmed text, and width that of the trimmed text.
// Right-aligned text ends at the box's right less its indent. Centred text is placed by the
// untrimmed text's full width about the box's centre, then shifted by leading. Left-aligned text
// starts at the box's left plus indent plus leading. For the count "     1", right-aligned, the
// ink is one digit wide.
Ink inkOf(const TextItem& item) {
    const QString text = item.text().trimmed();
    const double leading = textWidthMm(item.font(), item.text().left(item.text().indexOf(text)));
    const double width = textWidthMm(item.font(), text);
    switch (item.align()) {
    case Align::Right: return {item.box().right() - item.indent() - width, item.box().right() - item.indent()};
    case Align::Center: {
        const double start = item.box().center().x() - textWidthMm(item.font(), item.text()) / 2 + leading;
        return {start, start + width};
    }
    // Left falls through to the computation after the switch.
    case Align::Left: break;
    }
    const double start = item.box().left() + item.indent() + leading;
    return {start, start + width};
}

// Texts on one line closer than this pdftotext reads as one word, as it
// does the report's title and the "(" of its status, 0.3 mm apart.
constexpr double kTouchingMm = 0.5;

// The texts of a page in runs: texts on one line whose letters come closer
// than kTouchingMm to the next one's run together.
std::vector<std::vector<const TextItem*>> runsOf(const Page& page) {
    // Texts are sorted by top, then by where their ink starts, so neighbours on a line follow one
    // another.
    std::vector<const TextItem*> texts;
    for (const PageItem& entry : page.items)
        if (const auto* item = std::get_if<TextItem>(&entry)) texts.push_back(item);
    std::sort(texts.begin(), texts.end(), [](const TextItem* a, const TextItem* b) {
        return std::pair(a->box().top(), inkOf(*a).start) < std::pair(b->box().top(), inkOf(*b).start);
    });
    std::vector<std::vector<const TextItem*>> runs;
    for (const TextItem* item : texts) {
        // A text joins the run when its top equals exactly that of the run's last text and its ink
        // starts less than kTouchingMm after that text's ink ends. An overlap, with a negative
        // gap, joins too.
        const bool joins = !runs.empty() && runs.back().back()->box().top() == item->box().top() &&
                           inkOf(*item).start - inkOf(*runs.back().back()).end < kTouchingMm;
        if (joins)
            runs.back().push_back(item);
        else
            runs.push_back({item});
    }
    return runs;
}

// Every text of every page found in the PDF where its box and alignment
// put it, its baseline inside its box. Texts that run together on their
// line are found as pdftotext reads them: the first one's first word, the
// one word from the first one's last word to the last one's first, and the
// last one's last word.
void expectEveryTextWhereThePageModelPutsIt(const ReportPages& pages, const QString& pdf) {
    // Writing must succeed before the words are read back.
    ASSERT_TRUE(writePdf(pages, pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    // find wants the exact word on the page within 2 mm of the given top, with each given edge
    // within kToleranceMm. An absent edge is not checked.
    auto find = [&](int page, const QString& text, std::optional<double> left, std::optional<double> right,
                    double top) -> const PdfWord* {
        for (const PdfWord& word : words)
            if (word.page == page && word.text == text && std::abs(word.boxMm.top() - top) <= 2 &&
                (!left || std::abs(word.boxMm.left() - *left) <= kToleranceMm) &&
                (!right || std::abs(word.boxMm.right() - *right) <= kToleranceMm))
                return &word;
        return nullptr;
    };
    // Counts every text checked, those in runs included, for the floor at the end.
    int texts = 0;
    for (int p = 0; p < int(pages.pages.size()); ++p)
        for (const auto& run : runsOf(pages.pages[std::size_t(p)])) {
            const TextItem& first = *run.front();
            const std::string where = QStringLiteral("%1, page %2, control %3: \"%4\"")
                                          .arg(pages.title)
                                          .arg(p + 1)
                                          .arg(first.control())
                                          .arg(first.text())
                                          .toStdString();
            texts += int(run.size());
            // A lone text must be found by its own words, with its baseline strictly between its
            // box's top and bottom.
            if (run.size() == 1) {
                const PdfWord* found = printedWordOf(words, p, first, kToleranceMm);
                ASSERT_NE(found, nullptr) << where << " at " << expectedWordOf(first).edge;
                const double baseline = baselineOf(*found, first.font());
                EXPECT_GT(baseline, first.box().top()) << where;
                EXPECT_LT(baseline, first.box().bottom()) << where;
                continue;
            }
            // Worked, for a run of "a b" and "c d": lastWordAt is 2 and firstWordEnd 1. The joined
            // "bc" runs from first's ink start plus the width of "a " to last's ink start plus the
            // width of "c". Then "a" is sought at first's ink start and "d" ending at last's ink
            // end. Texts between the first and the last join whole.
            const TextItem& last = *run.back();
            const QString firstText = first.text().trimmed(), lastText = last.text().trimmed();
            // This is 0 when the first text has no space; then all of it joins and the check of
            // its first word is skipped.
            const qsizetype lastWordAt = firstText.lastIndexOf(u' ') + 1;
            // This is the last text's length when it has no space; then all of it joins and its
            // last word is not sought on its own.
            const qsizetype firstWordEnd = lastText.contains(u' ') ? lastText.indexOf(u' ') : lastText.size();
            QString joined = firstText.mid(lastWordAt);
            for (std::size_t i = 1; i + 1 < run.size(); ++i) joined += run[i]->text().trimmed();
            joined += lastText.left(firstWordEnd);
            const double joinedLeft = inkOf(first).start + textWidthMm(first.font(), firstText.left(lastWordAt));
            const double joinedRight = inkOf(last).start + textWidthMm(last.font(), lastText.left(firstWordEnd));
            EXPECT_NE(find(p, joined, joinedLeft, joinedRight, first.box().top()), nullptr)
                << where << ": run together as \"" << joined.toStdString() << "\" from " << joinedLeft << " to "
                << joinedRight;
            if (lastWordAt > 0) {
                EXPECT_NE(find(p, firstText.section(u' ', 0, 0), inkOf(first).start, {}, first.box().top()), nullptr)
                    << where;
            }
            if (firstWordEnd < lastText.size()) {
                EXPECT_NE(find(p, lastText.section(u' ', -1), {}, inkOf(last).end, last.box().top()), nullptr) << where;
            }
        }
    // Requires more than 20 texts, so a page model that prints almost nothing cannot pass.
    EXPECT_GT(texts, 20);
}

// A word the sheet must show at a place given in millimetres: its left
// edge, or its right edge where the text is aligned right.
struct Anchor {
    QString word;
    double edge, top;
    // Chooses which edge of the PDF word is compared to edge.
    bool right = false;
};

// Only the first page, index 0, is searched. The top may be off by 1 mm, the edge by kToleranceMm.
void expectAnchoredWords(const QString& pdf, const std::vector<Anchor>& anchors) {
    const std::vector<PdfWord> words = pdfWords(pdf);
    for (const Anchor& anchor : anchors) {
        const bool found = std::any_of(words.begin(), words.end(), [&](const PdfWord& word) {
            return word.page == 0 && word.text == anchor.word &&
                   std::abs((anchor.right ? word.boxMm.right() : word.boxMm.left()) - anchor.edge) <= kToleranceMm &&
                   std::abs(word.boxMm.top() - anchor.top) <= 1;
        });
        EXPECT_TRUE(found) << pdf.toStdString() << ": \"" << anchor.word.toStdString() << "\" at " << anchor.edge
                           << " mm, " << anchor.top << " mm down";
    }
}

// A page of the PDF rasterised at 10 dots per millimetre, grey.
QImage rasterised(const QString& pdf, int page) {
    // 254 dots per inch is 10 per millimetre. -singlefile makes pdftoppm write prefix.png for the
    // one page asked, counted from 1, and that file is read back. A failed or slow run only fails
    // expectations, and the image is still read.
    const QString prefix = pdf + QStringLiteral("-raster");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), pdf, prefix});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QImage(prefix + QStringLiteral(".png"));
}

// Whether a line darkens the sheet within 0.3 mm of the point.
bool ruledAt(const QImage& sheet, double xMm, double yMm) {
    // Scans a 7 × 7 pixel square around the point, ±3 pixels being ±0.3 mm at 10 dots a
    // millimetre. Any pixel darker than 128 counts.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (qGray(sheet.pixel(int(std::lround(xMm * 10)) + dx, int(std::lround(yMm * 10)) + dy)) < 128) return true;
    return false;
}

// Adds nothing to ListTest; it only names the group.
class ListsInPdf : public ListTest {};

TEST_F(ListsInPdf, HeaderRowsAndFooterStandWhereThePageModelPutsThemAndTheRowsRulesContinueTheHeadingBoxs) {
    // Stores two animals of certificate 1234567 and one of certificate 6, so the list of NFORM
    // 1234567 has two rows.
    for (const auto& [nform, npp] : std::vector<std::pair<qint64, qint64>>{{1234567, 12}, {6, 1}, {1234567, 3}})
        store(filledAnimal(nform, npp));
    QTemporaryDir out;
    struct Grid {
        const ListKind& kind;
        std::vector<double> rules;    // the table's borders and separators
        std::vector<Anchor> anchors;  // of the header, the first row and the footer
    };
    // Opis's table starts at 29 mm and Opis1's at 17. The anchors pin the first row at 67 mm on
    // Opis and 68 on Opis1.
    const std::vector<Grid> grids{
        {kOpis, {29, 70, 139, 201}, {{"Тверская", 29, 15}, {"Зорька", 83, 67}, {"врач", 191, 85, true}}},
        {kOpis1,
         {17, 36, 68, 101, 126, 171, 200},
         {{"Тверская", 19, 15}, {"Зорька", 39, 68}, {"тёлка", 104, 68}, {"врач", 197, 85, true}}},
    };
    for (const Grid& grid : grids) {
        const Trace trace = list(grid.kind);
        ASSERT_EQ(trace.end, ReportRun::State::Completed);
        const QString pdf = out.filePath(QLatin1String(grid.kind.procedure) + QStringLiteral(".pdf"));
        // The sheet is A4, 210 × 297 mm.
        expectEveryTextWhereThePageModelPutsIt({QStringLiteral("anim Report"), QSizeF(210, 297), trace.pages}, pdf);
        expectAnchoredWords(pdf, grid.anchors);

        const QImage sheet = rasterised(pdf, 1);
        // 2970 pixels for 297 mm confirms the 10 dots a millimetre that ruledAt assumes.
        ASSERT_NEAR(sheet.height(), 2970, 1) << "10 dots a millimetre";
        // Every vertical rule must be unbroken, every half millimetre, from 61.5 to 78.5 mm.
        for (const double x : grid.rules)
            for (double y = 61.5; y < 79; y += 0.5)
                ASSERT_TRUE(ruledAt(sheet, x, y)) << grid.kind.procedure << ": the rule at " << x << " mm, " << y
                                                  << " mm down, from the heading box's top to the last row's bottom";
        for (std::size_t c = 0; c + 1 < grid.rules.size(); ++c) {
            const double middle = (grid.rules[c] + grid.rules[c + 1]) / 2;
            // The horizontal rules are checked midway between each pair of vertical rules: the
            // heading box's top at 61, then 67, 73 and the second row's bottom at 79.
            for (const double y : {61.0, 67.0, 73.0, 79.0})
                EXPECT_TRUE(ruledAt(sheet, middle, y)) << grid.kind.procedure << ": column " << c + 1 << " at " << y;
            EXPECT_FALSE(ruledAt(sheet, middle, 82)) << grid.kind.procedure << ": no rule below the last row";
        }
        EXPECT_FALSE(ruledAt(sheet, grid.rules.front() - 2, 70)) << "nothing left of the table";
    }
}

// Every header and footer value and every animal field is filled to its longest length. That is 48
// characters for the issuer lines and 39 for the officer's post and name. For the animal it is 15,
// 15, 10, 20 and 12 for name, inventory number, sex, breed and age.
TEST_F(ListsInPdf, TheLongestValuesInCapitalsPrintWholeInsideTheirBoxes) {
    for (auto* line : {&globals.Z1, &globals.Z2, &globals.Z3, &globals.Z4})
        line->setText(longestValue(QStringLiteral("Государственное бюджетное учреждение"), 48));
    globals.P3.setText(longestValue(QStringLiteral("главный ветеринарный врач"), 39));
    globals.P4.setText(longestValue(QStringLiteral("Константинопольская"), 39));
    globals.NFORM.set(9999999);
    globals.DATAV.set(*text::dayNumberOf(2011, 12, 28));
    store({9999999, 99999, longestValue(QStringLiteral("Шоколадница"), 15), longestValue(QStringLiteral("ИНВ 770012345"), 15),
           longestValue(QStringLiteral("тёлка"), 10), longestValue(QStringLiteral("голштинская"), 20),
           longestValue(QStringLiteral("2 года 3 мес"), 12), QString()});
    QTemporaryDir out;
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, ReportRun::State::Completed) << kind.procedure;
        // The controls found whole in their boxes must include every control the layout binds, so
        // no value goes unchecked.
        const std::set<int> checked = expectEveryTextWholeInItsBox(
            {QStringLiteral("anim Report"), QSizeF(210, 297), trace.pages},
            out.filePath(QLatin1String(kind.procedure) + QStringLiteral(".pdf")));
        const std::set<int> bound = boundControls(loadReportLayout(QLatin1String(kind.procedure)));
        EXPECT_TRUE(std::includes(checked.begin(), checked.end(), bound.begin(), bound.end()))
            << kind.procedure << ": every value printed";
    }
}

// The post is 39 characters long. Both lists print its first 36, cutting "обл." to "о", and its
// first word must stay at the box's left edge.
TEST_F(ListsInPdf, TheOfficersLineKeepsItsFirstLetterAndTheBreedingListsWidestValuesStayInTheirColumns) {
    globals.P3.setText(QStringLiteral("главный ветеринарный врач Тверской обл."));
    store({1234567, 12, longestValue(QStringLiteral("Шоколадница"), 15), longestValue(QStringLiteral("ИНВ 770012345"), 15),
           longestValue(QStringLiteral("тёлка"), 10), longestValue(QStringLiteral("голштинская"), 20),
           longestValue(QStringLiteral("2 года 3 мес"), 12), QString()});
    QTemporaryDir out;
    const QStringList printed = QStringLiteral("главный ветеринарный врач Тверской о").split(u' ');  // its first 36
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, ReportRun::State::Completed) << kind.procedure;
        const QString pdf = out.filePath(QLatin1String(kind.procedure) + QStringLiteral(".pdf"));
        ASSERT_TRUE(writePdf({QStringLiteral("anim Report"), QSizeF(210, 297), trace.pages}, pdf));
        // The officer's box starts 117 mm right of Opis's left of 10, at 127, and 133 mm right of
        // Opis1's left of 0. It is 64 mm wide, ending at 191 and 197, where the first test anchors
        // "врач".
        const double boxLeft = kind.left + (kind.procedure == QLatin1String("Opis") ? 117 : 133);
        QStringList officer;
        // The footer line is read at 67 + 6 + 6 = 79 mm, from 20 mm left of the box to the sheet's
        // edge.
        const std::vector<PdfWord> footer = wordsOnLine(pdfWords(pdf), 0, 67 + 6 + 6, boxLeft - 20, 210);
        for (const PdfWord& word : footer) officer << word.text;
        EXPECT_EQ(officer, printed) << kind.procedure << ": the officer's line, whole";
        ASSERT_FALSE(footer.empty());
        EXPECT_NEAR(footer.front().boxMm.left(), boxLeft, kToleranceMm)
            << kind.procedure << ": \"главный\" in its box";
        EXPECT_NEAR(footer.back().boxMm.right(), boxLeft + 64, kToleranceMm) << kind.procedure;
    }
    // These are Opis1's column rules, as in the first test. Every word of the row at 68 mm must
    // end at least 1 mm, less the tolerance, before the first rule to its right.
    const std::vector<double> rules{17, 36, 68, 101, 126, 171, 200};
    const std::vector<PdfWord> row = wordsOnLine(pdfWords(out.filePath(QStringLiteral("Opis1.pdf"))), 0, 67 + 1, 0, 210);
    ASSERT_GE(row.size(), 6u);
    for (const PdfWord& word : row) {
        // upper_bound gives the first rule strictly right of the word's left edge. A word starting
        // past 200 mm has none and stops the test.
        const auto next = std::upper_bound(rules.begin(), rules.end(), word.boxMm.left());
        ASSERT_NE(next, rules.end()) << word.text.toStdString();
        EXPECT_LE(word.boxMm.right(), *next - 1 + kToleranceMm)
            << "\"" << word.text.toStdString() << "\" ends a millimetre before the rule at " << *next;
    }
}

// Checks that no word of a printout's PDF prints over another or into the
// strip at the sheet's right edge that printers cannot print.
void expectEveryWordApartInsideThePrintableSheet(const ReportPages& pages, const QString& pdf) {
    // Writes the PDF, then collects every pair of words printed over each other and every word
    // reaching past 200 mm. Both collections must be empty.
    ASSERT_TRUE(writePdf(pages, pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    const std::vector<kv::test::WordOverlap> overlaps = kv::test::overlappingWords(words);
    EXPECT_TRUE(overlaps.empty()) << pages.title.toStdString() << ", words printed over others:"
                                  << kv::test::described(overlaps);
    const std::vector<PdfWord> past = kv::test::wordsPast(words, 200);
    EXPECT_TRUE(past.empty()) << pages.title.toStdString() << ", words past the printable edge at 200 mm:"
                              << kv::test::described(past);
}

// Sixty animals of certificate 9999999 have every field at its widest in wide capitals, the note
// at 30. They must take exactly two pages in each list.
TEST_F(ListsInPdf, SixtyAnimalsOfTheWidestValuesPrintEveryWordApartInsideThePrintableSheet) {
    for (auto* line : {&globals.Z1, &globals.Z2, &globals.Z3, &globals.Z4, &globals.P3, &globals.P4})
        line->setText(longestValue(kv::test::kWideCapitals, 48));
    globals.NFORM.set(9999999);
    globals.DATAV.set(*text::dayNumberOf(2011, 12, 28));
    auto widest = [](int width) { return longestValue(kv::test::kWideCapitals, width); };
    for (int animal = 1; animal <= 60; ++animal)
        store({9999999, 99900 + animal, widest(15), widest(15), widest(10), widest(20), widest(12), widest(30)});
    QTemporaryDir out;
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, ReportRun::State::Completed) << kind.procedure;
        ASSERT_EQ(trace.pages.size(), 2u) << kind.procedure;
        expectEveryWordApartInsideThePrintableSheet({QLatin1String(kind.procedure), QSizeF(210, 297), trace.pages},
                                                    out.filePath(QLatin1String(kind.procedure) + QStringLiteral(".pdf")));
    }
}

// Adds nothing to IssuedTest; it only names the group.
class IssuedReportInPdf : public IssuedTest {};

// The Испорчено certificate is not selected, so two entries remain, at 35 and 48 mm. Their rules
// lie at 47 and 60 mm, and the titles' box spans 23 to 33. The count stands at 35 + 2 × 13 + 2 =
// 63 mm, and its box's left edge at 114 mm crosses y 65.
TEST_F(IssuedReportInPdf, HeaderEntriesAndCountStandWhereThePageModelPutsThem) {
    store(issued(1234567, 5));
    store(issued(77, 15, QStringLiteral("Испорчено")));
    store(issued(25, 30));
    const Trace trace = report();
    ASSERT_EQ(trace.end, ReportRun::State::Completed);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("Rep_input1.pdf"));
    expectEveryTextWhereThePageModelPutsIt({QStringLiteral("Rep_input1"), QSizeF(210, 297), trace.pages}, pdf);
    expectAnchoredWords(pdf, {{"Калининский", 12, 11},
                              {"Отчёт", 73, 11},
                              {"свидетельства", 14, 28},
                              {"ООО", 55, 35},
                              {"Иванова", 155, 35},
                              {"Выдано", 118, 63}});
    const QImage sheet = rasterised(pdf, 1);
    for (const double y : {23.0, 33.0, 47.0, 60.0}) EXPECT_TRUE(ruledAt(sheet, 100, y)) << "box and rules at " << y;
    EXPECT_FALSE(ruledAt(sheet, 100, 73)) << "two entries, two rules";
    EXPECT_TRUE(ruledAt(sheet, 114, 65)) << "the count's box under the second entry";
}

// The filter's status is written in capitals to match the certificate's, since letter case counts.
// The fields are: number, date, status, three issuer lines of 37, the receiver's short name of 17,
// full name and address of 72, and the two officers of 39.
TEST_F(IssuedReportInPdf, TheLongestValuesInCapitalsPrintWholeInsideTheirBoxesAndTheOfficersStopAtTheRule) {
    globals.COMMENT.setText(QStringLiteral("ИСПОРЧЕНО"));
    const Issued longest{9999999,
                         *text::dayNumberOf(2011, 9, 28),
                         QStringLiteral("ИСПОРЧЕНО"),
                         longestValue(QStringLiteral("Калининский район"), 37),
                         longestValue(QStringLiteral("ГБУ Калининская СББЖ"), 37),
                         longestValue(QStringLiteral("ветлечебница"), 37),
                         longestValue(QStringLiteral("ООО Заречье"), 17),
                         longestValue(QStringLiteral("общество с ограниченной ответственностью"), 72),
                         longestValue(QStringLiteral("г. Тверь, ул. Советская"), 72),
                         longestValue(QStringLiteral("Константинопольский"), 39),
                         longestValue(QStringLiteral("Константинопольская"), 39)};
    store(longest);
    const Trace trace = report();
    ASSERT_EQ(trace.end, ReportRun::State::Completed);
    QTemporaryDir out;
    const ReportPages pages{QStringLiteral("Rep_input1"), QSizeF(210, 297), trace.pages};
    const std::set<int> checked = expectEveryTextWholeInItsBox(pages, out.filePath(QStringLiteral("alone.pdf")));
    const std::set<int> bound = boundControls(layout);
    EXPECT_TRUE(std::includes(checked.begin(), checked.end(), bound.begin(), bound.end())) << "every value printed";

    const QString pdf = out.filePath(QStringLiteral("Rep_input1.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    // The rule under the entry ends at 194 mm; the officers' boxes, a
    // millimetre further.
    for (const auto& [top, value] : {std::pair(35.0, longest.issuer), std::pair(39.0, longest.receiver)}) {
        // The words from 154 mm rightward on each officer's line must spell the value whole, start
        // at the box's 155 mm and end by its right edge at 195.
        const std::vector<PdfWord> line = wordsOnLine(pdfWords(pdf), 0, top, 154, 210);
        QStringList words;
        for (const PdfWord& word : line) words << word.text;
        EXPECT_EQ(words, value.split(u' ')) << top;
        ASSERT_FALSE(line.empty());
        EXPECT_NEAR(line.front().boxMm.left(), 155, kToleranceMm) << top;
        EXPECT_LE(line.back().boxMm.right(), 195 + kToleranceMm) << top;
    }
}

// 41 certificates at 19 to a page give 19, 19 and 3 entries, hence three pages. The status filter
// matches their widest status exactly.
TEST_F(IssuedReportInPdf, FortyOneCertificatesOfTheWidestValuesPrintEveryWordApartInsideThePrintableSheet) {
    auto widest = [](int width) { return longestValue(kv::test::kWideCapitals, width); };
    globals.COMMENT.setText(widest(9));
    for (int certificate = 1; certificate <= 41; ++certificate)
        store({9999900 + certificate, *text::dayNumberOf(2011, 9, 28), widest(9), widest(37), widest(37), widest(37),
               widest(17), widest(72), widest(72), widest(39), widest(39)});
    const Trace trace = report();
    ASSERT_EQ(trace.end, ReportRun::State::Completed);
    ASSERT_EQ(trace.pages.size(), 3u);
    QTemporaryDir out;
    expectEveryWordApartInsideThePrintableSheet({QStringLiteral("Rep_input1"), QSizeF(210, 297), trace.pages},
                                                out.filePath(QStringLiteral("Rep_input1.pdf")));
}

}  // namespace
}  // namespace kv::report::test
