// The three certificate layouts on the blank: every value's place, font,
// alignment and text in the page model, and, drawn to PDF, where each
// value really lands.
#include "data/table_layouts.h"
#include "platform/report/page_builder.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_run.h"
#include "platform/text/cp1251.h"
#include "platform/text/packed_decimal.h"
#include "tests/report/certificate_fixture.h"
#include "tests/report/report_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// A value's place on the blank as the printouts must print it.
struct Spot {
    // The control number the layout gives the item; expectTextAt, itemsOf and the failure messages
    // find the item by it.
    int control;
    // Either a record field, read from the stored certificate, or the signature variable Z5 or Z6;
    // shown() turns it into the text the item must carry.
    QString field;
    // The left and top edges of the item's box on the page, in the millimetres the box()
    // comparisons and the PDF checks use.
    double x, y;
    std::optional<double> width = {}, height = {};  // none: the size of the text
    // Font size in points: 11 for most values, 9 for the day and 10 for the signature lines Z5 and
    // Z6.
    double points = 11;
    Align align = Align::Left;
};

// Print_F1_1 binds controls 3 to 49: twenty-three single lines (controls 3 to 25), then a table of
// six rows with four columns each (controls 26 to 49), so 47 spots in all.
std::vector<Spot> frontSpots() {
    std::vector<Spot> spots{
        {3, "FRM:Z1", 25, 31, 87, 5},      {4, "FRM:Z2", 25, 38, 87, 5},    {5, "FRM:Z3", 25, 44, 87, 5},
        {6, "FRM:Z4", 25, 49, 87, 5},      {7, "FRM:DAY", 132, 63, {}, {}, 9, Align::Right},
        {8, "FRM:MES", 152, 63, 19, 5},    {9, "FRM:GOD", 177, 63, {}, {}, 11, Align::Right},
        {10, "FRM:F1", 151, 70, 39, 5},    {11, "FRM:F2", 24, 76, 166, 5},   {12, "FRM:F3", 24, 83, 166, 5},
        {13, "FRM:F4", 132, 90, 56, 5},    {14, "FRM:F5", 23, 97, 56, 5},    {15, "FRM:F6", 100, 97, 53, 5},
        {16, "FRM:F7", 65, 111, 126, 5},   {17, "FRM:F8", 22, 118, 166, 5},  {18, "FRM:F9", 22, 125, 166, 5},
        {19, "FRM:F10", 118, 145, 69, 5},  {20, "FRM:F11", 22, 152, 166, 5}, {21, "FRM:F12", 22, 159, 166, 5},
        {22, "FRM:F13", 54, 172, 64, 5},   {23, "FRM:F14", 110, 179, 77, 5}, {24, "FRM:F15", 22, 186, 167, 5},
        {25, "FRM:F16", 44, 213, 145, 5},
    };
    // Each table row sits 7 mm below the one before it, starting at 234; for example k = 2 gives
    // row FRM:F19 at y 248 with controls 34 to 37.
    for (int k = 0; k < 6; ++k) {
        const QString row = QStringLiteral("FRM:F%1").arg(17 + k);
        const double y = 234 + 7 * k;
        spots.push_back({26 + 4 * k, row, 21, y, 45, 5});
        // Only the first row's second column (FRM:F171, control 27) has a fixed box, 35 by 6; in
        // the other rows this column, like the third and fourth columns, takes the size of its
        // text.
        spots.push_back(k == 0 ? Spot{27, row + "1", 67, y, 35, 6} : Spot{27 + 4 * k, row + "1", 67, y});
        spots.push_back({28 + 4 * k, row + "2", 104, y});
        spots.push_back({29 + 4 * k, row + "3", 143, y});
    }
    return spots;
}

std::vector<Spot> backSpots(bool counterfoil) {
    const double lower = counterfoil ? 1 : 0;
    // Tops of the nine table rows FRM:F23 to FRM:F31; there is a 16 mm gap between the sixth row
    // and the seventh.
    const double rowY[] = {27, 35, 43, 51, 59, 66, 82, 90, 97};
    std::vector<Spot> spots;
    // Row j takes controls 3 + 4j to 6 + 4j; for example j = 8 is FRM:F31 on controls 35 to 38, at
    // y 97 on the back and 98 on the counterfoil.
    for (int j = 0; j < 9; ++j) {
        const QString row = QStringLiteral("FRM:F%1").arg(23 + j);
        const double y = rowY[j] + lower;
        spots.push_back({3 + 4 * j, row, 23, y, 88, 5});
        spots.push_back({4 + 4 * j, row + "1", 117, y});
        // The third column has a 44 by 5 box at x 127 only in the first six rows; in the last
        // three it starts at x 126 and takes the size of its text.
        spots.push_back(j < 6 ? Spot{5 + 4 * j, row + "2", 127, y, 44, 5} : Spot{5 + 4 * j, row + "2", 126, y});
        spots.push_back({6 + 4 * j, row + "3", 177, y});
    }
    // Controls 39 to 55 are the single lines FRM:F32 to FRM:F46; FRM:F351 is 18 mm wide on the
    // back and 16 mm wide on the counterfoil.
    const std::vector<Spot> lines{
        {39, "FRM:F32", 68, 116, 121, 5},  {40, "FRM:F33", 23, 123, 166, 5},
        {41, "FRM:F34", 123, counterfoil ? 132.0 : 130.0, 66, 5},
        {42, "FRM:F35", 122, 137},         {43, "FRM:F351", 140, 137, counterfoil ? 16.0 : 18.0, 5},
        {44, "FRM:F352", 171, 137},        {45, "FRM:F36", 29, 144, 160, 5},  {46, "FRM:F37", 41, 150, 148, 5},
        {47, "FRM:F38", 23, 157, 166, 5},  {48, "FRM:F39", 46, 164, 143, 5},  {49, "FRM:F40", 23, 171, 166, 5},
        {50, "FRM:F41", 23, 185, 166, 5},  {51, "FRM:F42", 23, 192, 166, 5},  {52, "FRM:F43", 23, 199, 166, 5},
        {53, "FRM:F44", 23, 205, 166, 5},  {54, "FRM:F45", 23, 213, 166, 5},  {55, "FRM:F46", 23, 219, 166, 5},
    };
    for (Spot spot : lines) {
        // Control 41 already carries its own counterfoil top (132 against 130), so it is 2 mm
        // lower rather than 1 mm; the counterfoil test checks this.
        if (spot.control != 41) spot.y += lower;
        spots.push_back(spot);
    }
    // Controls 56 to 61 bind different fields on the two sides. On the back, the receiver FRM:F47
    // is centred in a box at the left and FRM:F49 is right-aligned. On the counterfoil, FRM:F47
    // and FRM:F48 are left-aligned and take the size of their text, and the 10-point lines Z5 and
    // Z6 sit under FRM:F49.
    const std::vector<Spot> signatures =
        counterfoil ? std::vector<Spot>{{56, "FRM:F47", 26, 250},
                                        {57, "FRM:F49", 125, 251, 64, 5, 11, Align::Right},
                                        {58, "Z5", 125, 254, 64, 5, 10, Align::Right},
                                        {59, "FRM:F50", 125, 264, 64, 5, 11, Align::Right},
                                        {60, "Z6", 125, 257, 64, 5, 10, Align::Right},
                                        {61, "FRM:F48", 26, 264}}
                    : std::vector<Spot>{{56, "FRM:F49", 107, 249, 83, 5, 11, Align::Right},
                                        {57, "FRM:F47", 23, 249, 83, 5, 11, Align::Center},
                                        {58, "Z5", 108, 253, 81, 5, 10, Align::Right},
                                        {59, "FRM:F50", 107, 262, 83, 5, 11, Align::Right},
                                        {60, "FRM:F48", 23, 262, 83, 5, 11, Align::Center},
                                        {61, "Z6", 108, 257, 81, 5, 10, Align::Right}};
    spots.insert(spots.end(), signatures.begin(), signatures.end());
    return spots;
}

// A layout procedure paired with every spot its printout of the filled certificate must contain.
struct Side {
    const char* procedure;
    std::vector<Spot> spots;
};

// The front, the back and the counterfoil, in that order; the tests walk every side through this
// list.
std::vector<Side> sides() {
    return {{"Print_F1_1", frontSpots()}, {"Print_F1_2", backSpots(false)}, {"Print_F1_3", backSpots(true)}};
}

// A value as the blank shows it: digits with leading zeros, nothing for 0.
QString shown(const RecordBuffer& certificate, SignatureLines& lines, const QString& field) {
    // The signature lines are not record fields, so their text comes from the SignatureLines the
    // printout bound.
    if (field == QLatin1String("Z5")) return lines.Z5.text();
    if (field == QLatin1String("Z6")) return lines.Z6.text();
    // The field must exist in the certificate's layout, because the pointer is dereferenced
    // without a check.
    const FieldDef& def = *certificate.layout().field(field);
    static const QStringList digits{"FRM:DAY", "FRM:GOD", "FRM:F35", "FRM:F352"};
    // Besides the four named fields, every two-character text field counts as digits; FRM:F231 is
    // one, so a stored "7" is expected to show as "07".
    const bool digitField = digits.contains(field) || (def.width == 2 && def.kind == FieldKind::Text);
    if (!digitField) return certificate.text(field);
    // Decimal fields are read as numbers; text fields go through toLongLong, which yields 0 for
    // empty text and so expects nothing printed.
    const qint64 value = def.kind == FieldKind::Decimal ? certificate.number(field) : certificate.text(field).toLongLong();
    // Only FRM:F352 pads to four digits, so a stored "11" is expected as "0011"; the others pad to
    // two, so 5 becomes "05". A longer value keeps all its digits, because the width is a minimum.
    const int places = field == QLatin1String("FRM:F352") ? 4 : 2;
    return value == 0 ? QString() : QStringLiteral("%1").arg(value, places, 10, QChar(u'0'));
}

// Each of the three procedures must carry the standard progress window titled "Report forma1",
// take its procedure name as the print job's title, and have a first detail band 297 high.
TEST(CertificateLayouts, EachHoldsTheProgressWindowBesideItsReport) {
    for (const Side& side : sides()) {
        expectProgressWindow(QLatin1String(side.procedure), standardProgress(QStringLiteral("Report forma1")));
        const ReportLayout report = loadReportLayout(QLatin1String(side.procedure));
        EXPECT_EQ(report.title, QLatin1String(side.procedure)) << "the print job's name";
        ASSERT_NE(report.detail(1), nullptr);
        EXPECT_EQ(report.detail(1)->height, 297) << "one page per certificate";
    }
}

// Checks every expected spot of every side against one printout of the stored filled certificate:
// the text, box, bold Times New Roman CYR at the spot's size, and the alignment.
TEST_F(CertificatePrintouts, EveryValueOfAFilledCertificateStandsAtItsPlaceInItsFont) {
    store(certificate);
    for (const Side& side : sides()) {
        Printout printout(thread, side.procedure, 1234567);
        ASSERT_EQ(printout.state, ReportRun::State::Completed) << side.procedure;
        ASSERT_EQ(printout.pages.pages.size(), 1u);
        // The last progress value the run reported is expected to be 50.
        EXPECT_EQ(printout.percents.back(), 50) << "every record read carries the same number";
        const Page& page = printout.pages.pages[0];
        // Counts the spots checked, so that the total number of texts on the page can be compared
        // with it: any text that no spot expects makes the page hold more and fails the test.
        std::size_t texts = 0;
        for (const Spot& spot : side.spots) {
            expectTextAt(page,
                         {spot.control, shown(certificate, printout.lines, spot.field), spot.x, spot.y, spot.width,
                          spot.height, {"Times New Roman CYR", spot.points, 700, false}, spot.align},
                         QStringLiteral("%1 %2").arg(QLatin1String(side.procedure), spot.field).toStdString());
            ++texts;
        }
        EXPECT_EQ(textsOf(page).size(), texts) << side.procedure << ": nothing else is printed";
    }
}

// Compares the counterfoil with the back control by control, and checks the receiver's different
// placement on each.
TEST_F(CertificatePrintouts, TheCounterfoilStandsOneMillimetreLowerAndItsReceiverAtTheLeft) {
    store(certificate);
    Printout back(thread, "Print_F1_2", 1234567);
    Printout counterfoil(thread, "Print_F1_3", 1234567);
    const Page& b = back.pages.pages.at(0);
    const Page& c = counterfoil.pages.pages.at(0);
    // Covers the table and the single lines, controls 3 to 55; the signature block is left out
    // because its controls bind different fields on the two sides.
    for (int control = 3; control <= 55; ++control)
        EXPECT_DOUBLE_EQ(itemsOf(c, control).at(0)->box().top() - itemsOf(b, control).at(0)->box().top(),
                         control == 41 ? 2 : 1)
            << "control " << control;
    // On the back, control 57 is FRM:F47, centred in its fixed 23, 249, 83 by 5 box.
    const TextItem& receivedBack = *itemsOf(b, 57).at(0);
    EXPECT_EQ(receivedBack.align(), Align::Center);
    EXPECT_EQ(receivedBack.box(), QRectF(23, 249, 83, 5));
    // On the counterfoil, FRM:F47 is control 56, left-aligned at x 26, with a box exactly as wide
    // as its text measures in its font.
    const TextItem& receivedCounterfoil = *itemsOf(c, 56).at(0);
    EXPECT_EQ(receivedCounterfoil.align(), Align::Left);
    EXPECT_EQ(receivedCounterfoil.box().left(), 26);
    EXPECT_NEAR(receivedCounterfoil.box().width(), textWidthMm(receivedCounterfoil.font(), receivedCounterfoil.text()), 1e-9);
}

TEST_F(CertificatePrintouts, DigitsPrintWithLeadingZerosAndNothingForNoValue) {
    // Each case stores one value in one field and states what the given control must print for it.
    struct Case {
        const char* procedure;
        const char* field;
        // Decimal fields (the day and the year) take a number through setNumber; text fields take
        // a string through setText.
        std::variant<qint64, const char*> stored;
        int control;
        const char* printed;  // "" prints nothing
    };
    const std::vector<Case> cases{
        {"Print_F1_1", "FRM:DAY", 5, 7, "05"},          {"Print_F1_1", "FRM:DAY", 0, 7, ""},
        {"Print_F1_1", "FRM:GOD", 0, 9, ""},            {"Print_F1_1", "FRM:GOD", 2011, 9, "11"},
        {"Print_F1_2", "FRM:F352", "2011", 44, "2011"}, {"Print_F1_2", "FRM:F352", "11", 44, "0011"},
        {"Print_F1_2", "FRM:F352", "", 44, ""},         {"Print_F1_2", "FRM:F231", "07", 4, "07"},
        {"Print_F1_3", "FRM:F231", "7", 4, "07"},       {"Print_F1_3", "FRM:F233", "", 6, ""},
    };
    // Default signature lines, shared by every case; only the record changes from case to case.
    SignatureLines lines;
    for (const Case& c : cases) {
        // A fresh copy for each case, so that every case differs from the filled certificate in
        // its one field only.
        RecordBuffer record = certificate;
        if (std::holds_alternative<qint64>(c.stored))
            record.setNumber(c.field, std::get<qint64>(c.stored));
        else
            record.setText(c.field, QString::fromUtf8(std::get<const char*>(c.stored)));
        // Builds the page straight from the record, without storing it or running the report: the
        // layout's uses are bound to the record view and the certificate variables, then one
        // first-band detail is laid out and finished.
        RecordForReport view(record);
        const ReportLayout layout = loadReportLayout(QLatin1String(c.procedure));
        RunInputs inputs(view);
        PageBuilder builder(layout, inputs.takeUses(layout, certificateVariables(layout, lines)));
        builder.detail(*layout.detail(1));
        builder.finish();
        const std::vector<Page> pages = builder.takePages();
        const auto items = itemsOf(pages.at(0), c.control);
        const QString where = QStringLiteral("%1 %2").arg(QLatin1String(c.field), QLatin1String(c.printed));
        // "Nothing" means that the control produces no item at all, not an item with empty text.
        if (QByteArray(c.printed).isEmpty()) {
            EXPECT_TRUE(items.empty()) << where.toStdString();
        } else {
            ASSERT_EQ(items.size(), 1u) << where.toStdString();
            EXPECT_EQ(items[0]->text(), QLatin1String(c.printed));
        }
    }
}

TEST_F(CertificatePrintouts, BlankSignatureLinesLeaveTheirLinesEmptyAndTheOthersInPlace) {
    store(certificate);
    for (const char* procedure : {"Print_F1_2", "Print_F1_3"}) {
        // The same procedure with the default signature lines gives the boxes and the text count
        // to compare against.
        const Printout full(thread, procedure, 1234567);
        SignatureLines blank;
        blank.Z5.setText(QString());
        blank.Z6.setText(QString());
        const ReportLayout layout = loadReportLayout(QLatin1String(procedure));
        RecordForReport view(certificate);
        RunInputs inputs(view);
        PageBuilder builder(layout, inputs.takeUses(layout, certificateVariables(layout, blank)));
        builder.detail(*layout.detail(1));
        builder.finish();
        const Page page = builder.takePages().at(0);
        const Page& before = full.pages.pages.at(0);
        EXPECT_TRUE(itemsOf(page, 58).empty()) << procedure;
        // Z6 is control 61 on the back and control 60 on the counterfoil, so its control number
        // depends on the procedure.
        EXPECT_TRUE(itemsOf(page, 60 + (procedure == QLatin1String("Print_F1_2") ? 1 : 0)).empty()) << procedure;
        // Only the two signature texts disappear; every other value still prints.
        EXPECT_EQ(textsOf(page).size(), textsOf(before).size() - 2);
        // The receiver, FRM:F49 and FRM:F50 must keep exactly the same boxes when the lines
        // between them are empty.
        for (const int control : {56, 57, 59})
            EXPECT_EQ(itemsOf(page, control).at(0)->box(), itemsOf(before, control).at(0)->box()) << control;
    }
}

// Stores three certificates: the filled one, a copy numbered 99, and a second copy of 1234567 with
// a different FRM:F1. Printing 1234567 must give two pages in key order, while numbers 0 and 555
// match no stored certificate and end with NoRecords.
TEST_F(CertificatePrintouts, TwoCertificatesOfOneNumberPrintTwoPagesInKeyOrderAndOtherNumbersNone) {
    RecordBuffer second = certificate;
    second.setText("FRM:F1", QStringLiteral("ИП Смирнов"));
    RecordBuffer other = certificate;
    other.setNumber(FRM_NOMSV, 99);
    store(certificate);
    store(other);
    store(second);
    const Printout printout(thread, "Print_F1_1", 1234567);
    ASSERT_EQ(printout.pages.pages.size(), 2u);
    // Control 10 is FRM:F1; its text tells the two certificates apart.
    EXPECT_EQ(itemsOf(printout.pages.pages[0], 10).at(0)->text(), certificate.text("FRM:F1"));
    EXPECT_EQ(itemsOf(printout.pages.pages[1], 10).at(0)->text(), QStringLiteral("ИП Смирнов"));
    EXPECT_EQ(Printout(thread, "Print_F1_1", 0).state, ReportRun::State::NoRecords);
    EXPECT_EQ(Printout(thread, "Print_F1_1", 555).state, ReportRun::State::NoRecords);
}

TEST_F(CertificatePrintouts, DrawnToPdfEveryValueStartsAtItsPlaceOnItsLineOfTheBlank) {
    store(certificate);
    QTemporaryDir out;
    // Half a millimetre of tolerance between the page model's positions and the positions the
    // PDF's words actually take.
    constexpr double kToleranceMm = 0.5;
    for (const Side& side : sides()) {
        const Printout printout(thread, side.procedure, 1234567);
        const QString pdf = out.filePath(QLatin1String(side.procedure) + ".pdf");
        ASSERT_TRUE(writePdf(printout.pages, pdf));
        const std::vector<PdfWord> words = pdfWords(pdf);
        for (const PageItem& entry : printout.pages.pages.at(0).items) {
            // std::get throws if an item holds a kind other than TextItem.
            const TextItem& item = std::get<TextItem>(entry);
            // Looks on the PDF's first page for the word the item should start with, at its
            // expected edge within the tolerance; the failure message prints that word and edge.
            const PdfWord* found = printedWordOf(words, 0, item, kToleranceMm);
            ASSERT_NE(found, nullptr) << side.procedure << " control " << item.control() << ": \""
                                      << expectedWordOf(item).word.toStdString() << "\" at "
                                      << expectedWordOf(item).edge;
            // The baseline must fall strictly between the box's top and bottom, so that the text
            // sits on the line the box marks on the blank.
            const double baseline = baselineOf(*found, item.font());
            EXPECT_GT(baseline, item.box().top()) << side.procedure << " control " << item.control();
            EXPECT_LT(baseline, item.box().bottom()) << side.procedure << " control " << item.control();
        }
    }
}

// The certificate with every text in capitals, the widest letters an
// officer types, each as long as its entry takes; the longest month.
RecordBuffer inCapitals(RecordBuffer certificate) {
    // Every text field is uppercased in place, so each keeps its full-width length in the widest
    // letters.
    for (const FieldDef& field : certificate.layout().fields())
        if (field.kind == FieldKind::Text) certificate.setText(field.number, certificate.text(field.number).toUpper());
    // Set after the loop, so the month is already in capitals.
    certificate.setText(FRM_MES, QStringLiteral("СЕНТЯБРЯ"));
    return certificate;
}

TEST_F(CertificatePrintouts, TheLongestValuesInCapitalsPrintWholeInsideTheirBoxes) {
    store(inCapitals(certificate));
    SignatureLines longest;
    // Both signature lines are built with a width of 48, the size FixedText<48> holds.
    longest.Z5.setText(longestValue(QStringLiteral("Начальник ветеринарной станции"), 48));
    longest.Z6.setText(longestValue(QStringLiteral("Иванов Иван Иванович"), 48));
    QTemporaryDir out;
    for (const Side& side : sides()) {
        const Printout printout(thread, side.procedure, 1234567, longest);
        ASSERT_EQ(printout.state, ReportRun::State::Completed) << side.procedure;
        // The set of controls checked must equal every control the layout binds, so no bound value
        // escapes the whole-in-box check.
        const std::set<int> checked = expectEveryTextWholeInItsBox(
            printout.pages, out.filePath(QLatin1String(side.procedure) + QStringLiteral(".pdf")));
        EXPECT_EQ(checked, boundControls(loadReportLayout(QLatin1String(side.procedure)))) << side.procedure;
    }
}

TEST_F(CertificatePrintouts, ValuesWiderThanTheirBoxesKeepTheirFirstAndLastLettersOnTheBlank) {
    RecordBuffer wide = certificate;
    // FRM:F4 and FRM:F49 take texts wider than their boxes, as does Z5 below.
    wide.setText("FRM:F4", QStringLiteral("МОЛОДНЯКА КРУПНОГО РОГАТОГО"));
    wide.setText("FRM:F49", QStringLiteral("главный государственный ветеринарный вр"));
    store(wide);
    SignatureLines lines;
    lines.Z5.setText(QStringLiteral("Начальник государственного учреждения ветстанции"));
    struct Case {
        const char* procedure;
        int control;
        QString value;
        QRectF box;
    };
    // The boxes repeat the spots above: FRM:F4 as control 13 on the front, FRM:F49 as control 57
    // on the counterfoil, and Z5 as control 58 on each back side.
    const std::vector<Case> cases{
        {"Print_F1_1", 13, wide.text("FRM:F4"), {132, 90, 56, 5}},
        {"Print_F1_3", 57, wide.text("FRM:F49"), {125, 251, 64, 5}},
        {"Print_F1_2", 58, lines.Z5.text(), {108, 253, 81, 5}},
        {"Print_F1_3", 58, lines.Z5.text(), {125, 254, 64, 5}},
    };
    QTemporaryDir out;
    constexpr double kToleranceMm = 0.5;
    for (const Case& c : cases) {
        const std::string where = QStringLiteral("%1 control %2").arg(QLatin1String(c.procedure)).arg(c.control).toStdString();
        const Printout printout(thread, c.procedure, 1234567, lines);
        // A precondition: unless the value measures wider than its box in the item's font, the
        // edge checks below would not be testing overflow at all.
        ASSERT_GT(textWidthMm(itemsOf(printout.pages.pages.at(0), c.control).at(0)->font(), c.value), c.box.width())
            << where << ": the value is wider than its box";
        const QString pdf = out.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(c.procedure)).arg(c.control));
        ASSERT_TRUE(writePdf(printout.pages, pdf));
        // Words on page 0 at the height of the box's top, searched 20 mm beyond each side of the
        // box, so that a value spilling out of the box would still be found.
        const std::vector<PdfWord> line = wordsOnLine(pdfWords(pdf), 0, c.box.top(), c.box.left() - 20, c.box.right() + 20);
        const QStringList expected = c.value.split(u' ');
        ASSERT_GE(line.size(), std::size_t(expected.size())) << where;
        // The value's first word must appear whole as one PDF word; the words after it are then
        // collected in order, up to as many as the value has.
        const auto first = std::find_if(line.begin(), line.end(), [&](const PdfWord& w) { return w.text == expected.first(); });
        ASSERT_NE(first, line.end()) << where << ": \"" << expected.first().toStdString() << "\" whole";
        QStringList printed;
        for (auto word = first; word != line.end() && printed.size() < expected.size(); ++word) printed << word->text;
        EXPECT_EQ(printed, expected) << where << ": every word, whole";
        // The first word starts at the box's left edge and the last word ends at its right edge,
        // each within 0.5 mm, so the value fills exactly the width of its box.
        EXPECT_NEAR(first->boxMm.left(), c.box.left(), kToleranceMm)
            << where << ": its first letter at the box's left edge";
        const PdfWord& last = *(first + (expected.size() - 1));
        EXPECT_NEAR(last.boxMm.right(), c.box.right(), kToleranceMm)
            << where << ": its last letter at the box's right edge";
    }
}

TEST_F(CertificatePrintouts, TextsHoldingEveryWindows1251CharacterPrintWithoutLoss) {
    QString all;
    // Bytes below 0x21 (controls and the space) are skipped; each remaining byte is decoded on its
    // own.
    for (int byte = 0x21; byte <= 0xFF; ++byte) {
        const QString character = text::fromCp1251(QByteArray(1, char(byte)));
        // The code page's visible characters; the soft hyphen shows only where a line breaks.
        if (text::isCp1251(character[0]) && character[0].isPrint() && !character[0].isSpace() &&
            character[0] != u'\u00AD')
            all += character;
    }
    // At least 201 characters are expected, so a decoding that quietly drops most of the code page
    // fails here.
    ASSERT_GT(all.size(), 200);
    RecordBuffer odd = certificate;
    int at = 0;
    // Fills FRM:F17 to FRM:F22, each in its base, "2" and "3" columns, each field to its full
    // width; near the end, mid returns a shorter or empty string once at passes the end.
    for (int row = 17; row <= 22 && at < all.size(); ++row)
        for (const QString& suffix : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
            const QString field = QStringLiteral("FRM:F%1%2").arg(row).arg(suffix);
            const int width = odd.layout().field(field)->width;
            // Each piece must be accepted by setText.
            ASSERT_TRUE(odd.setText(field, all.mid(at, width)));
            at += width;
        }
    // The fields must together hold the whole set; otherwise some characters would go untested.
    ASSERT_GE(at, all.size()) << "every character placed";
    store(odd);
    const Printout printout(thread, "Print_F1_1", 1234567);
    // The page model's texts joined into one string, checked alongside the text extracted from the
    // PDF.
    QString printed = textsOf(printout.pages.pages.at(0)).join(QString());
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("all.pdf"));
    ASSERT_TRUE(writePdf(printout.pages, pdf));
    const QString extracted = pdfText(pdf);
    // Every character must survive both steps: into the page model, and through the PDF writer
    // into extractable text.
    for (const QChar character : all) {
        EXPECT_TRUE(printed.contains(character)) << "page model: U+" << std::hex << int(character.unicode());
        EXPECT_TRUE(extracted.contains(character)) << "PDF: U+" << std::hex << int(character.unicode());
    }
}

}  // namespace
}  // namespace kv::report::test
