// The two animal lists in the page model: the header's texts at their
// places in their fonts, a certificate's animals as ruled rows in stored
// order under the headings, the officer's lines once after the last row,
// pages that end above 290 mm, and values fixed when a list starts.
#include "tests/report/list_fixture.h"

#include <QLineF>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

using State = ReportRun::State;

// For both list procedures, checks the progress window, the print job's name, the variables bound
// in binding order and the single group.
TEST(AnimalListLayouts, EachHoldsTheProgressWindowBesideItsReportAndBindsItsValuesInOrder) {
    // The variables both lists bind, in this order. The breeding list adds sex, breed and age
    // before P3 and P4.
    const QStringList common{"Z1",    "Z2",        "Z3",      "Z4",         "NFORM",
                             "DATAV", "ANI:NFORM", "ANI:NPP", "ANI:KICHKA", "ANI:INVENT"};
    const std::vector<std::pair<const char*, QStringList>> lists{
        {"Opis", common + QStringList{"P3", "P4"}},
        {"Opis1", common + QStringList{"ANI:POL", "ANI:PORODA", "ANI:VOSRAST", "P3", "P4"}},
    };
    for (const auto& [procedure, uses] : lists) {
        expectProgressWindow(QLatin1String(procedure), standardProgress(QStringLiteral("Report anim")));
        const ReportLayout report = loadReportLayout(QLatin1String(procedure));
        EXPECT_EQ(report.title, QStringLiteral("anim Report")) << "the print job's name";
        EXPECT_EQ(boundNames(report), uses) << procedure;
        ASSERT_EQ(report.groups.size(), 1u);
        // The only group breaks on the animal's certificate number.
        EXPECT_EQ(report.groups[0].use, QStringLiteral("ANI:NFORM"));
    }
}

// The header font: 11 points at weight 700.
const ReportFont kBold11{"Arial CYR", 11, 700, false};

// The header texts a kind prints, each with its control, text, x, y, width, height and font, then
// optional alignment and indent. The four address lines and the number and date move with
// kind.left. The two centred title lines have fixed x values that differ per list.
std::vector<TextSpot> headerSpots(const ListKind& kind) {
    const bool opis = kind.procedure == QLatin1String("Opis");
    const double l = kind.left;
    std::vector<TextSpot> spots{
        {2, "Тверская область", l + 19, 15, 101, 5, kBold11},
        {3, "Калининский район", l + 19, 20, 101, 5, kBold11},
        {4, "ГБУ \"Калининская районная СББЖ\"", l + 19, 25, 101, 5, kBold11},
        {5, "ветлечебница п. Васильевский Мох", l + 19, 30, 101, 5, kBold11},
        {6, opis ? "Опись животных (товарные)," : "Опись животных (племенные),", opis ? 82.0 : 75.0, 45, 67, 5, kBold11,
         Align::Center},
        {7, "отправляемых по ветеринарному свидетельству (форма №1)", opis ? 56.0 : 49.0, 50, 120, 5, kBold11,
         Align::Center},
        {8, "№", l + 79, 55, 7, 5, kBold11, Align::Center},
        {9, "  1234567", l + 87, 55, {}, {}, kBold11, Align::Right, 1},
        {10, "от", l + 110, 55, 7, 5, kBold11, Align::Center},
        {11, "15.03.2011", l + 117, 55, {}, {}, {"Arial CYR", 10, 700, false}, Align::Right, 1},
    };
    // Column headings print at weight 400. The list with three columns uses 11 points; the one
    // with six uses 10.
    const ReportFont heading{"Arial CYR", opis ? 11.0 : 10.0, 400, false};
    const std::vector<TextSpot> headings =
        opis ? std::vector<TextSpot>{{15, "№ п/п", 42, 62, 11, 4, heading},
                                     {16, "Кличка", 90, 62, 17, 4, heading},
                                     {17, "Инвентарный №", 149, 62, 33, 4, heading}}
             : std::vector<TextSpot>{
                   {18, "№ п/п", 21, 62, 11, 4, heading},         {19, "Кличка", 42, 62, 17, 4, heading},
                   {20, "Инвентарный №", 69, 62, 27, 4, heading}, {21, "Пол", 108, 62, 8, 4, heading},
                   {22, "Порода", 137, 62, 14, 4, heading},       {23, "Возраст", 174, 62, 14, 4, heading}};
    spots.insert(spots.end(), headings.begin(), headings.end());
    return spots;
}

// A field of a row: its control, its place from the row's top-left on the
// sheet, its alignment and indent.
struct Cell {
    // Row cells are matched to the printed items by this control number.
    int control;
    // x is compared with the item's absolute left on the sheet. y is added to the row's top, which
    // is 67 + 6 × row.
    double x, y;
    Align align;
    double indent;
    // Left empty, the cell's printed width is not checked, because value_or then compares the
    // width with itself.
    std::optional<double> width = {};
};

// Opis prints its running number right-aligned with a 1 mm indent, and the name and inventory
// number left-aligned with none.
std::vector<Cell> rowCells(const ListKind& kind) {
    if (kind.procedure == QLatin1String("Opis"))
        return {{20, 42, 1, Align::Right, 1}, {22, 83, 0, Align::Left, 0}, {24, 153, 1, Align::Left, 0}};
    // The breeding list's cells end a millimetre before the next rule, so
    // that their widest values, condensed, never run into the next column.
    return {{26, 21, 1, Align::Right, 1},         {28, 38, 1, Align::Left, 1, 29},  {30, 70, 1, Align::Left, 1, 30},
            {33, 103, 1, Align::Left, 1, 22},     {35, 128, 1, Align::Left, 1, 42}, {37, 173, 1, Align::Left, 1, 26}};
}

// Builds both cell tables once. The control must be one of the kind's row cells, since the result
// of find_if is dereferenced as found.
const Cell& cellOf(const ListKind& kind, int control) {
    static const std::vector<Cell> opis = rowCells(kOpis), opis1 = rowCells(kOpis1);
    const std::vector<Cell>& cells = kind.procedure == QLatin1String("Opis") ? opis : opis1;
    return *std::find_if(cells.begin(), cells.end(), [&](const Cell& cell) { return cell.control == control; });
}

// The x of the table's rules: its borders and column separators.
std::vector<double> ruleXs(const ListKind& kind) {
    // Opis has borders at 29 and 201 with separators at 70 and 139. The breeding list has borders
    // at 17 and 200 with five separators between.
    if (kind.procedure == QLatin1String("Opis")) return {29, 70, 139, 201};
    return {17, 36, 68, 101, 126, 171, 200};
}

// The x of the vertical lines that start at y, in order.
std::vector<double> verticalsAt(const Page& page, double y) {
    // Counts only vertical lines exactly 6 mm tall that start at y, which is one row's height or
    // the heading box's. Coordinates are compared exactly.
    std::vector<double> xs;
    for (const PageItem& item : page.items)
        if (const auto* line = std::get_if<LineItem>(&item);
            line && line->from.x() == line->to.x() && line->from.y() == y && line->to.y() == y + 6)
            xs.push_back(line->from.x());
    // Sorted so the result can be compared with ruleXs whatever order the items were drawn in.
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Horizontal lines lying at y, in drawing order, whatever their x extent.
std::vector<QLineF> horizontalsAt(const Page& page, double y) {
    std::vector<QLineF> lines;
    for (const PageItem& item : page.items)
        if (const auto* line = std::get_if<LineItem>(&item); line && line->from.y() == y && line->to.y() == y)
            lines.emplace_back(line->from, line->to);
    return lines;
}

std::vector<const BoxItem*> boxesOf(const Page& page) {
    std::vector<const BoxItem*> boxes;
    for (const PageItem& item : page.items)
        if (const auto* box = std::get_if<BoxItem>(&item)) boxes.push_back(box);
    return boxes;
}

class AnimalLists : public ListTest {};

// One animal is stored. The first page of each list must hold every header and heading text at its
// place.
TEST_F(AnimalLists, TheHeaderPrintsEveryTextAtItsPlaceInItsFont) {
    store(filledAnimal(1234567, 1));
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, State::Completed) << kind.procedure;
        const Page& page = trace.pages.at(0);
        for (const TextSpot& spot : headerSpots(kind))
            expectTextAt(page, spot,
                         QStringLiteral("%1 control %2").arg(kind.procedure).arg(spot.control).toStdString());
        const TextItem& number = *itemsOf(page, kind.number).at(0);
        // The number is right-aligned without a fixed width, so its box must still end left of
        // control 10.
        EXPECT_LT(number.box().right(), itemsOf(page, 10).at(0)->box().left()) << "the number ends before \"от\"";
        const auto boxes = boxesOf(page);
        ASSERT_EQ(boxes.size(), 1u);
        const std::vector<double> rules = ruleXs(kind);
        // The heading box spans from the first rule to the last, from y 61 to 67. For Opis that is
        // QRectF(29, 61, 172, 6).
        EXPECT_EQ(boxes[0]->rect, QRectF(rules.front(), 61, rules.back() - rules.front(), 6))
            << "the heading box ends on the report area's top, 67 mm";
        // The borders come from the box, so only the inner separators are drawn as separate
        // verticals from y 61.
        std::vector<double> separators(rules.begin() + 1, rules.end() - 1);
        EXPECT_EQ(verticalsAt(page, 61), separators) << kind.procedure;
    }
}

// Stores animals under certificates 5, 6, 5, 5 and 0. With NFORM at 5, three rows print, with
// running numbers 3, 1 and 0 in stored order.
TEST_F(AnimalLists, TheCertificatesAnimalsPrintAsRuledRowsInStoredOrderAndNothingBelowTheSheet) {
    for (const auto& [nform, npp] : std::vector<std::pair<qint64, qint64>>{{5, 3}, {6, 1}, {5, 1}, {5, 0}, {0, 2}})
        store(filledAnimal(nform, npp));
    globals.NFORM.set(5);
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, State::Completed) << kind.procedure;
        ASSERT_EQ(trace.pages.size(), 1u);
        const Page& page = trace.pages[0];
        EXPECT_EQ(trimmedTextsOf(trace.pages, kind.npp), (QStringList{"3", "1"}))
            << "a running number of 0 prints nothing";
        EXPECT_EQ(trimmedTextsOf(trace.pages, kind.name), (QStringList{"Зорька 5-3", "Зорька 5-1", "Зорька 5-0"}))
            << "stored order, not the running numbers'";
        EXPECT_EQ(trimmedTextsOf(trace.pages, kind.invent), (QStringList{"RU000005003", "RU000005001", "RU000005000"}));
        const std::vector<double> rules = ruleXs(kind);
        for (int row = 0; row < 3; ++row) {
            // Rows start where the heading box ends: 67, 73 and 79.
            const double top = 67 + 6 * row;
            for (const Cell& cell : rowCells(kind)) {
                // The third row's running number is 0 and prints no item, so that control has only
                // two items.
                if (row == 2 && cell.control == kind.npp) continue;  // its running number is 0
                const TextItem& item = *itemsOf(page, cell.control).at(std::size_t(row));
                const std::string where =
                    QStringLiteral("%1 row %2 control %3").arg(kind.procedure).arg(row).arg(cell.control).toStdString();
                EXPECT_DOUBLE_EQ(item.box().left(), cell.x) << where;
                EXPECT_DOUBLE_EQ(item.box().top(), top + cell.y) << where;
                EXPECT_DOUBLE_EQ(item.box().width(), cell.width.value_or(item.box().width())) << where;
                EXPECT_EQ(item.align(), cell.align) << where;
                EXPECT_EQ(item.indent(), cell.indent) << where;
                EXPECT_EQ(item.font(), (ReportFont{"Arial CYR", 9, 400, false})) << where;
            }
            // Each row draws every rule, borders included, from its top down 6 mm.
            EXPECT_EQ(verticalsAt(page, top), rules)
                << kind.procedure << " row " << row << ": under the heading box's edges and separators";
            // Exactly one horizontal rule closes each row, running from the first rule's x to the
            // last's.
            const auto bottom = horizontalsAt(page, top + 6);
            ASSERT_EQ(bottom.size(), 1u) << kind.procedure << " row " << row;
            EXPECT_EQ(bottom[0], QLineF(rules.front(), top + 6, rules.back(), top + 6));
        }
        const QStringList texts = textsOf(page);
        EXPECT_FALSE(texts.contains(QStringLiteral("не печатается"))) << "the note is never printed";
        const bool breeding = kind.procedure == QLatin1String("Opis1");
        // These breeding fields print once per row on Opis1, three times in all, and never on
        // Opis.
        for (const char* field : {"тёлка", "чёрно-пёстрая", "2 года"})
            EXPECT_EQ(texts.count(QString::fromUtf8(field)), breeding ? 3 : 0) << kind.procedure << " " << field;

        // The footer starts below the three rows, at 85. The officer's title prints 6 mm lower and
        // the name 5 mm under that, each 64 by 5 mm.
        const double footerTop = 67 + 3 * 6;
        const TextItem& officer = *itemsOf(page, kind.officer).at(0);
        const TextItem& name = *itemsOf(page, kind.officerName).at(0);
        // The footer's x is kind.left + 117 on Opis and kind.left + 133 on the breeding list.
        const double footerX = kind.left + (breeding ? 133 : 117);
        EXPECT_EQ(officer.box(), QRectF(footerX, footerTop + 6, 64, 5));
        EXPECT_EQ(name.box(), QRectF(footerX, footerTop + 11, 64, 5));
        EXPECT_EQ(officer.text(), QStringLiteral("ветеринарный врач"));
        EXPECT_EQ(name.text(), QStringLiteral("Иванова А. П."));
        for (const TextItem* item : {&officer, &name}) {
            EXPECT_EQ(item->align(), Align::Right);
            EXPECT_EQ(item->font(), (ReportFont{"Arial CYR", 9, 700, false}));
        }
        EXPECT_LE(lowestPoint(page), 290);
    }
}

// Animals are stored under 5, 0 and 6. NFORM 0 lists only the animal under 0 and prints no number
// in the header, and NFORM 7 matches nothing, so the run ends NoRecords.
TEST_F(AnimalLists, NumberZeroListsTheAnimalStoredUnderZeroAndANumberWithoutAnimalsNothing) {
    for (const auto& [nform, npp] : std::vector<std::pair<qint64, qint64>>{{5, 3}, {0, 2}, {6, 1}})
        store(filledAnimal(nform, npp));
    globals.NFORM.set(0);
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const Trace trace = list(kind);
        ASSERT_EQ(trace.end, State::Completed) << kind.procedure;
        EXPECT_EQ(trimmedTextsOf(trace.pages, kind.name), QStringList{"Зорька 0-2"});
        EXPECT_TRUE(itemsOf(trace.pages.at(0), kind.number).empty()) << "the number 0 prints nothing";
    }
    globals.NFORM.set(7);
    EXPECT_EQ(list(kOpis).end, State::NoRecords);
}

// Sex, breed and age are cleared, which are the breeding cells 33, 35 and 37.
TEST_F(AnimalLists, BreedingCellsLeftEmptyPrintNothingBetweenTheirRules) {
    Animal animal = filledAnimal(5, 1);
    animal.sex.clear();
    animal.breed.clear();
    animal.age.clear();
    store(animal);
    globals.NFORM.set(5);
    const Trace trace = list(kOpis1);
    ASSERT_EQ(trace.end, State::Completed);
    const Page& page = trace.pages.at(0);
    for (const int cell : {33, 35, 37}) EXPECT_TRUE(itemsOf(page, cell).empty()) << cell;
    // Empty cells print no text, yet the row's verticals are all still drawn at y 67.
    EXPECT_EQ(verticalsAt(page, 67), ruleXs(kOpis1)) << "the empty cells keep their rules";
    EXPECT_EQ(trimmedTextsOf(trace.pages, kOpis1.name), QStringList{"Зорька 5-1"});
}

// Rows are 6 mm from y 67, and the footer needs 17 mm below the last row. Every page must end by
// 290 mm.
TEST_F(AnimalLists, ALongListRepeatsHeaderAndHeadingsOnEachPageAndPrintsTheFooterWholeOnceAfterTheLastRow) {
    struct Case {
        int animals;
        std::vector<int> rowsPerPage;
        double footerTop;  // on the last page
    };
    // 37 rows reach 67 + 222 = 289 mm. The footer moves whole to a page of its own once the rows
    // pass 34, and a 38th row starts a second page. Sixty animals split 37 and 23, putting the
    // footer at 67 + 138 = 205.
    const std::vector<Case> cases{
        {34, {34}, 67 + 34 * 6},     // 271 + 17 = 288: the footer still fits above 290 mm
        {35, {35, 0}, 67},           // 277 + 17 = 294: it moves whole to a new page
        {37, {37, 0}, 67},           // rows fill the page down to 289 mm
        {38, {37, 1}, 67 + 6},       // the 38th would end at 295 mm: a new page under a new header
        {60, {37, 23}, 67 + 23 * 6},
    };
    for (const Case& c : cases) {
        // Each case stores its animals under its own certificate number, so animals left from
        // earlier cases are not listed.
        for (int npp = 1; npp <= c.animals; ++npp) store(filledAnimal(c.animals, npp));
        globals.NFORM.set(c.animals);
        for (const ListKind& kind : {kOpis, kOpis1}) {
            const std::string where = QStringLiteral("%1, %2 animals").arg(kind.procedure).arg(c.animals).toStdString();
            const Trace trace = list(kind);
            ASSERT_EQ(trace.end, State::Completed) << where;
            ASSERT_EQ(trace.pages.size(), c.rowsPerPage.size()) << where;
            for (std::size_t p = 0; p < trace.pages.size(); ++p) {
                const Page& page = trace.pages[p];
                EXPECT_EQ(itemsOf(page, kind.name).size(), std::size_t(c.rowsPerPage[p])) << where << " page " << p + 1;
                for (const TextSpot& spot : headerSpots(kind))
                    EXPECT_EQ(itemsOf(page, spot.control).size(), 1u)
                        << where << " page " << p + 1 << ": header control " << spot.control;
                EXPECT_EQ(boxesOf(page).size(), 1u) << "the heading box";
                // A page with no rows, holding only the footer, still prints the header and
                // heading box.
                if (c.rowsPerPage[p] > 0) {
                    EXPECT_DOUBLE_EQ(itemsOf(page, kind.name).front()->box().top(), 67 + cellOf(kind, kind.name).y)
                        << where << ": the rows start under the headings";
                }
                EXPECT_LE(lowestPoint(page), 290) << where << " page " << p + 1 << ": above the printer's dead margin";
            }
            // Across all pages the officer's line prints once, on the last page, together with the
            // name line.
            EXPECT_EQ(trimmedTextsOf(trace.pages, kind.officer).size(), 1u) << where << ": one footer";
            const auto footer = itemsOf(trace.pages.back(), kind.officer);
            ASSERT_EQ(footer.size(), 1u) << where;
            EXPECT_DOUBLE_EQ(footer[0]->box().top(), c.footerTop + 6) << where;
            EXPECT_EQ(itemsOf(trace.pages.back(), kind.officerName).size(), 1u) << where << ": the footer is whole";
        }
    }
}

// The header date and footer lines print through their pictures. Day 5 prints as " 5.09.2011" with
// a leading space, day number 0 prints nothing, and a 39-character officer prints as its first 36
// characters.
TEST_F(AnimalLists, HeaderAndFooterValuesPrintThroughTheirPictures) {
    store(filledAnimal(1234567, 1));
    struct Case {
        qint32 date;
        const char* officer;      // as stored: up to the 39 characters of the certificate's field
        const char* printedDate;  // "": nothing after "от"
        const char* printedOfficer;
    };
    const std::vector<Case> cases{
        {*text::dayNumberOf(2011, 9, 5), "ветеринарный врач", " 5.09.2011", "ветеринарный врач"},
        {*text::dayNumberOf(2011, 9, 15), "главный ветеринарный врач-эпизоотолог р", "15.09.2011",
         "главный ветеринарный врач-эпизоотоло"},
        {0, "ветеринарный врач", "", "ветеринарный врач"},
    };
    for (const Case& c : cases) {
        globals.DATAV.set(c.date);
        globals.P3.setText(QString::fromUtf8(c.officer));
        // P3 and P4 get the same text, so one expected value checks both footer lines.
        globals.P4.setText(QString::fromUtf8(c.officer));
        for (const ListKind& kind : {kOpis, kOpis1}) {
            const Trace trace = list(kind);
            ASSERT_EQ(trace.end, State::Completed);
            const Page& page = trace.pages.at(0);
            const auto date = itemsOf(page, kind.date);
            if (QByteArray(c.printedDate).isEmpty())
                EXPECT_TRUE(date.empty()) << kind.procedure;
            else
                EXPECT_EQ(date.at(0)->text(), QString::fromUtf8(c.printedDate)) << kind.procedure;
            EXPECT_EQ(itemsOf(page, kind.officer).at(0)->text(), QString::fromUtf8(c.printedOfficer)) << kind.procedure;
            EXPECT_EQ(itemsOf(page, kind.officerName).at(0)->text(), QString::fromUtf8(c.printedOfficer));
        }
    }
    // Checks the case table itself: the long officer text is exactly 39 characters.
    ASSERT_EQ(QString::fromUtf8(cases[1].officer).size(), 39);
}

// Sixty animals are stored under each of 5 and 6. A second run whose callback rewrites NFORM, the
// date and all six text lines at every step must print the same pages as an undisturbed run.
TEST_F(AnimalLists, ValuesChangedByOtherWindowsDuringAListLeaveItsPagesAsTheyWereAtItsStart) {
    for (int npp = 1; npp <= 60; ++npp) {
        store(filledAnimal(5, npp));
        store(filledAnimal(6, npp));
    }
    globals.NFORM.set(5);
    for (const ListKind& kind : {kOpis, kOpis1}) {
        const ReportLayout layout = loadReportLayout(QLatin1String(kind.procedure));
        const ListGlobals before = globals;
        const Trace quiet = runToEnd(*start(layout, kind), 3);
        const Trace disturbed = runToEnd(*start(layout, kind), 3, [&](int step) {
            globals.NFORM.set(6);
            // step % 28 + 1 keeps the day between 1 and 28, so dayNumberOf gets a valid January
            // date.
            globals.DATAV.set(*text::dayNumberOf(2012, 1, step % 28 + 1));
            for (text::FixedText<48>* line :
                 {&globals.Z1, &globals.Z2, &globals.Z3, &globals.Z4, &globals.P3, &globals.P4})
                line->setText(QStringLiteral("строка другого свидетельства %1").arg(step));
        });
        ASSERT_EQ(disturbed.end, State::Completed);
        ASSERT_EQ(disturbed.pages.size(), 2u);
        ASSERT_EQ(quiet.pages.size(), 2u);
        for (std::size_t p = 0; p < quiet.pages.size(); ++p)
            EXPECT_EQ(textsOf(disturbed.pages[p]), textsOf(quiet.pages[p])) << kind.procedure << " page " << p + 1;
        // Despite NFORM being set to 6 during the run, all 60 rows come from certificate 5.
        EXPECT_EQ(trimmedTextsOf(disturbed.pages, kind.name).size(), 60) << "the animals of one certificate";
        EXPECT_EQ(trimmedTextsOf(disturbed.pages, kind.officer), QStringList{"ветеринарный врач"}) << "one footer";
        // Restores the globals so the next kind starts from the same values as the first.
        globals = before;
    }
}

// Forty animals spread over certificates 1 to 4, ten each, plus one under 0, give 41. Certificate
// 3 gets running numbers 38, 34, … down to 2, stored in that order.
TEST_F(AnimalLists, ThroughTheKeyAndThroughTheWholeTableAListGetsTheSameRowsAndPercentages) {
    for (int i = 0; i < 40; ++i) store(filledAnimal(i % 4 + 1, 40 - i));
    store(filledAnimal(0, 1));
    globals.NFORM.set(3);
    const ReportLayout layout = loadReportLayout(QStringLiteral("Opis"));
    const Trace key = runToEnd(*start(layout, kOpis, kListFilter));
    const Trace table = runToEnd(*start(layout, kOpis, kListFilterUnpinned));
    ASSERT_EQ(key.end, State::Completed);
    ASSERT_EQ(table.end, State::Completed);
    ASSERT_EQ(key.pages.size(), table.pages.size());
    for (std::size_t p = 0; p < key.pages.size(); ++p) EXPECT_EQ(textsOf(key.pages[p]), textsOf(table.pages[p]));
    EXPECT_EQ(trimmedTextsOf(key.pages, kOpis.npp).first(), QStringLiteral("38")) << "stored order";
    EXPECT_EQ(key.percents, table.percents);
    // 10 of the 41 records is 24.39 %, shown as 24.
    EXPECT_EQ(key.percents.back(), 24) << "10 animals against the 41 of the table";
    EXPECT_LT(key.steps, table.steps) << "the key road reads only the certificate's animals";
}

}  // namespace
}  // namespace kv::report::test
