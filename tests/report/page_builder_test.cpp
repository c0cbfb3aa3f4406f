// The pre-renderer on fixture layouts: page headers, page breaks, break
// groups and their footers, counts and sizes, on the page model alone.
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "platform/report/page_builder.h"
#include "platform/report/report_fonts.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"
#include "tests/report/report_fixture.h"
#include "tests/support/longest_value.h"

#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// An animal list: page header with the issuer line, the number, a heading
// box; a ruled row per animal; a break on the animal's certificate with a
// footer of the officer's position and the count.
const char* const kList = R"({"report": {
  "area": [10, 67, 193, 258], "font": {"name": "Arial CYR", "size": 9},
  "bands": [
    {"kind": "header", "number": 1, "at": [10, 6, 193, 61], "controls": [
      {"number": 2, "kind": "text", "use": "Z1", "at": [19, 9, 101, 5], "picture": "s48", "font": {"size": 11, "weight": 700}},
      {"number": 3, "kind": "text", "text": "№", "at": [79, 49, 7, 5], "align": "center", "transparent": true},
      {"number": 4, "kind": "text", "use": "NFORM", "at": [87, 49], "picture": "n_9b", "align": "right", "indent": 1},
      {"number": 5, "kind": "box", "at": [19, 55, 172, 6]},
      {"number": 6, "kind": "line", "at": [60, 55, 0, 6]},
      {"number": 7, "kind": "text", "text": "Кличка", "at": [80, 56, 17, 4], "font": {"size": 11}, "transparent": true},
      {"number": 8, "kind": "text", "text": "Инвентарный номер животного", "at": [170, 56], "font": {"size": 11}}]},
    {"kind": "break", "use": "ANI:NFORM", "bands": [
      {"kind": "detail", "number": 18, "at": [0, 0, 191, 6], "controls": [
        {"number": 19, "kind": "line", "at": [19, 0, 0, 6]},
        {"number": 20, "kind": "text", "use": "ANI:NPP", "at": [32, 1], "picture": "n_5b", "align": "right", "indent": 1},
        {"number": 21, "kind": "text", "use": "ANI:KICHKA", "at": [73, 0], "picture": "s15"},
        {"number": 22, "kind": "line", "at": [19, 6, 172, 0]}]},
      {"kind": "footer", "at": [0, 0, null, 17], "controls": [
        {"number": 28, "kind": "text", "use": "P3", "at": [117, 6, 64, 5], "picture": "s36", "align": "right",
         "font": {"weight": 700}},
        {"number": 29, "kind": "count", "at": [20, 6], "picture": "n_6b"}]}]}]}})";

// A report of issued certificates: a page header with a line of the record
// printed first on the page, 13 mm entries in an area 270 mm high from
// 35 mm, a break on a program-wide line, a count footer 8 mm high.
const char* const kIssued = R"({"report": {
  "area": [10, 35, 190, 270], "font": {"name": "Arial CYR", "size": 9},
  "bands": [
    {"kind": "header", "number": 1, "at": [10, 10, 190, 24], "controls": [
      {"number": 2, "kind": "text", "use": "ANI:KICHKA", "at": [2, 1, 60, 5], "picture": "s37", "font": {"size": 8}},
      {"number": 3, "kind": "text", "text": "Отчёт о документах \"Форма №1\"", "at": [63, 1], "font": {"weight": 700}}]},
    {"kind": "break", "use": "Z2", "bands": [
      {"kind": "detail", "number": 19, "at": [0, 0, null, 13], "controls": [
        {"number": 20, "kind": "text", "use": "ANI:NPP", "at": [4, 0], "picture": "n_7b", "align": "right"},
        {"number": 27, "kind": "line", "at": [2, 12, 182, 0]}]},
      {"kind": "footer", "at": [0, 0, null, 8], "controls": [
        {"number": 28, "kind": "text", "text": "Выдано документов \"Форма №1\":", "at": [108, 2]},
        {"number": 29, "kind": "count", "at": [161, 2], "picture": "n_6b", "align": "right"},
        {"number": 30, "kind": "box", "at": [104, 1, 81, 6]}]}]}]}})";

// The values a list's bands print, and the footers' view of the last row.
struct ListValues : RecordHistory {
    // The record the bands print. Its history is kept in two copies: lastAnimal, taken in row()
    // once the builder has been handed the row, and shownAnimal, which keeps the current row while
    // the footer is being printed.
    RecordBuffer animal{animLayout()};
    RecordBuffer lastAnimal{animLayout()};
    RecordBuffer shownAnimal{animLayout()};
    text::FixedText<48> Z1, Z2, P3;
    text::PackedDecimal<5> NFORM;

    // The references come in the order in which kList first names its values: Z1, NFORM,
    // ANI:NFORM, ANI:NPP, ANI:KICHKA, P3. The group test relies on this matching by position,
    // since it swaps the sixth reference to the animal's name and changes what the footer's
    // control 28 prints.
    std::vector<text::ValueRef> listUses() {
        return {Z1.ref(), NFORM.ref(), animal.ref(ANI_NFORM), animal.ref(ANI_NPP), animal.ref(ANI_KICHKA), P3.ref()};
    }
    // These follow the order of kIssued's uses: ANI:KICHKA in the header, Z2 for the break,
    // ANI:NPP in the entry.
    std::vector<text::ValueRef> issuedUses() { return {animal.ref(ANI_KICHKA), Z2.ref(), animal.ref(ANI_NPP)}; }

    // Fills the record, hands the band to the builder and only then copies the record into
    // lastAnimal. When the builder sees the break value change on this row, lastAnimal therefore
    // still holds the previous group's last row. For rows (5,1), (5,2), (6,3), the third call
    // meets a break while lastAnimal is "Зорька 2".
    void row(PageBuilder& builder, const ReportBand& band, qint64 nform, qint64 npp) {
        animal.setNumber(ANI_NFORM, nform);
        animal.setNumber(ANI_NPP, npp);
        animal.setText(ANI_KICHKA, QStringLiteral("Зорька %1").arg(npp));
        builder.detail(band);
        lastAnimal = animal;
    }
    // Saves the current row before overwriting it with the last one, so that showCurrent can put
    // it back. The group test checks that ANI_NPP is 3 again after finish.
    void showLast() override {
        shownAnimal = animal;
        animal = lastAnimal;
    }
    void showCurrent() override { animal = shownAnimal; }
};

// Top, in millimetres on the sheet, of the index-th item a control printed on the page. at()
// throws when there are fewer items.
double topOf(const Page& page, int control, int index = 0) { return itemsOf(page, control).at(std::size_t(index))->box().top(); }

TEST(PageBuilder, ALongListRepeatsItsHeaderOnEveryPageWithTheFooterOnceAfterTheLastRow) {
    const ReportLayout layout = layoutOf(kList);
    ListValues values;
    values.Z1.setText(QStringLiteral("Тверская область"));
    values.NFORM.set(1234567);
    values.P3.setText(QStringLiteral("ветеринарный врач"));
    PageBuilder builder(layout, values.listUses());
    builder.setHistory(&values);
    // Every row carries certificate 5, so the break value never changes and the only group ends at
    // finish().
    for (int npp = 1; npp <= 60; ++npp) values.row(builder, *layout.detail(18), 5, npp);
    builder.finish();
    const std::vector<Page> pages = builder.takePages();

    // The area starts at 67 mm. 38 rows end at 67 + 38 × 6 = 295 mm, and a 39th would end at 301
    // mm, past the 297 mm sheet. The remaining 22 rows go to a second page.
    ASSERT_EQ(pages.size(), 2u) << "38 rows of 6 mm fit between 67 and 297 mm";
    for (const Page& page : pages) {
        EXPECT_EQ(itemsOf(page, 2).size(), 1u) << "the issuer line heads every page";
        // The header band starts at 6 mm and the control sits 9 mm into it.
        EXPECT_DOUBLE_EQ(topOf(page, 2), 6 + 9);
        EXPECT_EQ(itemsOf(page, 4).at(0)->text().trimmed(), QStringLiteral("1234567"));
        EXPECT_LE(lowestPoint(page), 297);
    }
    EXPECT_EQ(itemsOf(pages[0], 21).size(), 38u);
    EXPECT_EQ(itemsOf(pages[1], 21).size(), 22u);
    EXPECT_DOUBLE_EQ(topOf(pages[0], 21, 0), 67);
    EXPECT_DOUBLE_EQ(topOf(pages[0], 21, 37), 67 + 37 * 6);
    EXPECT_DOUBLE_EQ(topOf(pages[1], 21, 0), 67) << "the second page's rows start under its header";
    EXPECT_TRUE(itemsOf(pages[0], 28).empty());
    ASSERT_EQ(itemsOf(pages[1], 28).size(), 1u) << "the footer prints once, after the last row";
    // On page two, 22 rows end at 67 + 132 = 199 mm. The footer band starts there, its control is
    // 6 mm into it, and its 17 mm still fit on the sheet.
    EXPECT_DOUBLE_EQ(topOf(pages[1], 28), 67 + 22 * 6 + 6);
    EXPECT_EQ(itemsOf(pages[1], 29).at(0)->text().trimmed(), QStringLiteral("60"));
    EXPECT_EQ(itemsOf(pages[0], 20).at(0)->text().trimmed(), QStringLiteral("1"));
}

TEST(PageBuilder, AFooterThatDoesNotFitMovesWholeToANewPageUnderItsHeader) {
    const ReportLayout layout = layoutOf(kIssued);
    ListValues values;
    // With 20 entries, page one ends at 35 + 20 × 13 = 295 mm and the 8 mm footer (to 303 mm)
    // cannot follow. With 21, the 21st entry would end at 308 mm. Either way a second page starts,
    // and the footer lands at 35 + (entries − 20) × 13 + 2.
    for (const int entries : {20, 21}) {
        // No history is set here, so the record keeps the last row's values after the loop.
        PageBuilder builder(layout, values.issuedUses());
        for (int n = 1; n <= entries; ++n) values.row(builder, *layout.detail(19), 1, n);
        builder.finish();
        const std::vector<Page> pages = builder.takePages();
        ASSERT_EQ(pages.size(), 2u) << entries;
        EXPECT_EQ(itemsOf(pages[0], 20).size(), 20u) << "20 entries of 13 mm fill a page down to 295 mm";
        EXPECT_EQ(itemsOf(pages[1], 20).size(), std::size_t(entries - 20));
        EXPECT_EQ(itemsOf(pages[1], 3).size(), 1u) << "the page header";
        EXPECT_EQ(itemsOf(pages[0], 2).at(0)->text(), QStringLiteral("Зорька 1"));
        // With 20 entries the second page holds only the footer, so its header shows the record as
        // the loop left it, "Зорька 20". With 21 entries it shows the 21st row, the first one
        // printed there.
        EXPECT_EQ(itemsOf(pages[1], 2).at(0)->text(), QStringLiteral("Зорька %1").arg(std::min(entries, 21)))
            << "the header shows the record printed first on its page";
        EXPECT_EQ(itemsOf(pages[1], 28).size(), 1u);
        EXPECT_DOUBLE_EQ(topOf(pages[1], 28), 35 + (entries - 20) * 13 + 2) << "the footer, whole, on the new page";
        EXPECT_EQ(itemsOf(pages[1], 29).at(0)->text().trimmed(), QString::number(entries));
        for (const Page& page : pages) EXPECT_LE(lowestPoint(page), 297);
    }
}

TEST(PageBuilder, ACountPrintsInFullWhateverItsPicture) {
    // Each picture is run on its own layout and builder. The count reaches 1000, four digits.
    for (const char* picture : {"n_6b", "n_3", "n3b"}) {
        const QByteArray json = QByteArray(R"({"report": {"area": [0, 0, 210, 297], "bands": [
            {"kind": "break", "use": "Z2", "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 0.1]},
              {"kind": "footer", "at": [0, 0, null, 8], "controls": [
                {"number": 9, "kind": "count", "at": [161, 2], "picture": ")") +
                                picture + R"(", "align": "right"}]}]}]}})";
        const ReportLayout layout = layoutOf(json.constData());
        // Z2 is never set, so the break value stays the same for all 1000 rows. There is one group
        // and a single footer on the last page.
        text::FixedText<48> Z2;
        PageBuilder builder(layout, {Z2.ref()});
        // Each detail band is 0.1 mm high and prints nothing.
        for (int i = 0; i < 1000; ++i) builder.detail(*layout.detail(1));
        builder.finish();
        EXPECT_EQ(builder.count(), 1000);
        const std::vector<Page> pages = builder.takePages();
        const auto counts = itemsOf(pages.back(), 9);
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0]->text().trimmed(), QStringLiteral("1000")) << picture;
        // The box must be at least as wide as the text "1000" in the count's font, whatever the
        // picture.
        EXPECT_GE(counts[0]->box().width(), textWidthMm(counts[0]->font(), QStringLiteral("1000"))) << picture;
    }
}

TEST(PageBuilder, AGroupEndsWithItsFooterShowingItsLastRowWhenTheBreakValueChanges) {
    const ReportLayout layout = layoutOf(kList);
    ListValues values;
    // The footer's line bound to the animal's name, to show which row it reads.
    PageBuilder builder(layout, {values.Z1.ref(), values.NFORM.ref(), values.animal.ref(ANI_NFORM),
                                 values.animal.ref(ANI_NPP), values.animal.ref(ANI_KICHKA),
                                 values.animal.ref(ANI_KICHKA)});
    builder.setHistory(&values);
    values.row(builder, *layout.detail(18), 5, 1);
    values.row(builder, *layout.detail(18), 5, 2);
    values.row(builder, *layout.detail(18), 6, 3);
    builder.finish();
    const std::vector<Page> pages = builder.takePages();
    ASSERT_EQ(pages.size(), 1u);
    const auto footers = itemsOf(pages[0], 28);
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_EQ(footers[0]->text(), QStringLiteral("Зорька 2")) << "the footer of group 5 shows its last row";
    EXPECT_EQ(footers[1]->text(), QStringLiteral("Зорька 3"));
    // Two rows end at 67 + 12 = 79 mm, and the footer's control is 6 mm into its band. The 17 mm
    // footer pushes the third row to 79 + 17 = 96 mm.
    EXPECT_DOUBLE_EQ(footers[0]->box().top(), 67 + 2 * 6 + 6);
    EXPECT_DOUBLE_EQ(topOf(pages[0], 21, 2), 67 + 2 * 6 + 17) << "the next group's row under the footer";
    const auto counts = itemsOf(pages[0], 29);
    ASSERT_EQ(counts.size(), 2u);
    // The second footer counts all three rows, not only the one in its own group.
    EXPECT_EQ(counts[0]->text().trimmed(), QStringLiteral("2")) << "counts are never reset";
    EXPECT_EQ(counts[1]->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(values.animal.number(ANI_NPP), 3) << "the record buffer is back as it was";
}

TEST(PageBuilder, BoxesOfDefaultSizeTakeTheRoomTheirTextNeedsUpToTheSheetsEdge) {
    const ReportLayout layout = layoutOf(kList);
    ListValues values;
    values.NFORM.set(42);
    PageBuilder builder(layout, values.listUses());
    // Row number 0 is used so the test can check that the running-number control prints nothing.
    values.row(builder, *layout.detail(18), 5, 0);
    builder.finish();
    const Page page = builder.takePages().at(0);

    const TextItem& number = *itemsOf(page, 4).at(0);
    EXPECT_EQ(number.font(), (ReportFont{"Arial CYR", 9, 400, false}));
    EXPECT_DOUBLE_EQ(number.box().left(), 10 + 87);
    // The box starts at area left 10 + x 87. Its width is nine zeros plus the 1 mm indent,
    // whatever the value is, here 42.
    EXPECT_NEAR(number.box().width(), textWidthMm(number.font(), QStringLiteral("000000000")) + 1, 1e-9)
        << "a number's box holds all its places, and the indent";
    EXPECT_NEAR(number.box().height(), lineHeightMm(number.font()), 1e-9);

    EXPECT_TRUE(itemsOf(page, 20).empty()) << "a running number of 0 prints nothing";
    const TextItem& name = *itemsOf(page, 21).at(0);
    EXPECT_NEAR(name.box().width(), textWidthMm(name.font(), QStringLiteral("Зорька 0")), 1e-9) << "a text's own width";

    const TextItem& heading = *itemsOf(page, 8).at(0);
    // The heading is wider than the 30 mm between its left edge at 180 mm and the sheet's right
    // edge at 210 mm, so its box is cut off at that edge.
    EXPECT_GT(textWidthMm(heading.font(), heading.text()), 30);
    EXPECT_DOUBLE_EQ(heading.box().left(), 10 + 170);
    EXPECT_DOUBLE_EQ(heading.box().right(), 210) << "a text past the sheet's edge is given the room up to it";
}

// A band whose values of default size meet their neighbours: a constant
// after a value on its line, a constant just below a value's line and a box
// begun left of it, a rule across a value's line, and a constant of default
// size before a count.
const char* const kRooms = R"({"report": {
  "right": 200, "area": [10, 20, 190, 270], "font": {"name": "Arial CYR", "size": 9},
  "bands": [
    {"kind": "detail", "number": 1, "at": [0, 0, null, 40], "controls": [
      {"number": 2, "kind": "text", "use": "Z1", "at": [5, 0], "picture": "s48"},
      {"number": 3, "kind": "text", "text": "(", "at": [60, 1]},
      {"number": 4, "kind": "text", "use": "Z2", "at": [100, 10], "picture": "s48", "indent": 1},
      {"number": 5, "kind": "text", "text": "ниже строки", "at": [160, 14]},
      {"number": 6, "kind": "box", "at": [2, 9, 150, 6]},
      {"number": 7, "kind": "text", "use": "Z3", "at": [100, 20], "picture": "s48", "align": "right"},
      {"number": 8, "kind": "line", "at": [150, 18, 0, 6]},
      {"number": 9, "kind": "text", "text": "Выдано документов \"Форма №1\":", "at": [120, 30]},
      {"number": 10, "kind": "count", "at": [150, 30], "picture": "n_6b", "align": "right"}]}]}})";

TEST(PageBuilder, AValueOfDefaultSizeEndsAMillimetreBeforeTheNextControlOnItsLineElseAtTheRightLine) {
    const ReportLayout layout = layoutOf(kRooms);
    // roomEnd is where a value of default size may end. It is 1 mm before the next control on its
    // line, or the layout's right line at 200 mm when no control is in the way.
    struct Case {
        int control;
        double roomEnd;  // on the sheet
    };
    const std::vector<Case> cases{
        {2, 10 + 60 - 1},   // the constant on its line
        {4, 200},           // the constant below its line and the box begun left of it do not count
        {7, 10 + 150 - 1},  // the rule across its line
    };
    text::FixedText<48> Z1, Z2, Z3;
    for (const bool longest : {true, false}) {
        // The widest 48-character value overflows every room, and "Тверь" fits every room. The
        // ASSERT below checks both of these premises before the box edges are tested.
        const QString value = longest ? longestValue(kv::test::kWideCapitals, 48) : QStringLiteral("Тверь");
        for (auto* line : {&Z1, &Z2, &Z3}) line->setText(value);
        PageBuilder builder(layout, {Z1.ref(), Z2.ref(), Z3.ref()});
        builder.detail(*layout.detail(1));
        builder.finish();
        const Page page = builder.takePages().at(0);
        for (const Case& c : cases) {
            const TextItem& item = *itemsOf(page, c.control).at(0);
            const double natural = textWidthMm(item.font(), value) + item.indent();
            ASSERT_EQ(natural > c.roomEnd - item.box().left(), longest) << "control " << c.control;
            // An overflowing value is condensed to end exactly at roomEnd. A short one keeps its
            // own width plus indent.
            EXPECT_NEAR(item.box().right(), longest ? c.roomEnd : item.box().left() + natural, 1e-9)
                << "control " << c.control << (longest ? ": condensed into its room" : ": as long as it is");
        }
        const TextItem& label = *itemsOf(page, 9).at(0);
        EXPECT_NEAR(label.box().width(), textWidthMm(label.font(), label.text()), 1e-9)
            << "the layout's own text stands as it is, up to the count it names";
        // The count's box is measured with the label's font, which is the same report default
        // because neither control sets a font.
        EXPECT_NEAR(itemsOf(page, 10).at(0)->box().width(), textWidthMm(label.font(), QStringLiteral("000000")), 1e-9)
            << "the count as wide as its places";
    }
}

TEST(PageBuilder, AValueWithoutRoomBeforeTheNextControlOnItsLineIsNamed) {
    // The constant ")" begins 0.8 mm after the value's x on the same line. That is less than the 1
    // mm gap a value must leave, so no room remains.
    const char* const json = R"j({"report": {"area": [0, 0, 210, 297], "bands": [
        {"kind": "detail", "number": 1, "at": [0, 0, 210, 20], "controls": [
          {"number": 2, "kind": "text", "use": "Z1", "at": [115, 1]},
          {"number": 3, "kind": "text", "text": ")", "at": [115.8, 1]}]}]}})j";
    const ReportLayout layout = layoutOf(json);
    text::FixedText<48> Z1;
    try {
        // The constructor alone must throw. Reaching the next line means the layout was accepted.
        PageBuilder builder(layout, {Z1.ref()});
        ADD_FAILURE() << "accepted";
    } catch (const ReportError& error) {
        EXPECT_STREQ(error.what(),
                     "Report layout fixture.json, band 1, control 2: the next control on its line leaves it no room");
    }
}

}  // namespace
}  // namespace kv::report::test
