// The one painter: texts where their alignment puts them, in PDF as
// pdftotext finds them, and lines and boxes at their millimetres on any
// device.
#include "platform/report/paint_page.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "tests/report/report_fixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

const ReportFont kArial9{"Arial CYR", 9, 400, false};
const ReportFont kArial11Bold{"Arial CYR", 11, 700, false};

TextItem text(int control, QRectF box, Align align, double indent, const QString& value,
              const ReportFont& font = kArial9) {
    return {control, box, box, font, align, indent, true, value};
}

TEST(PaintPage, InPdfEachTextStandsWhereItsAlignmentAndIndentPutIt) {
    const std::vector<TextItem> texts{
        text(1, {19, 9, 101, 5}, Align::Left, 0, QStringLiteral("Тверская область"), kArial11Bold),
        text(2, {75, 39, 67, 5}, Align::Center, 0, QStringLiteral("Опись животных (племенные),"), kArial11Bold),
        text(3, {97, 49, 23, 5}, Align::Right, 1, QStringLiteral("1234567"), kArial11Bold),
        text(4, {38, 68, 30, 5}, Align::Left, 1, QStringLiteral("Зорька")),
        text(5, {21, 68, 14, 5}, Align::Right, 1, QStringLiteral("12")),
        text(6, {133, 100, 64, 5}, Align::Right, 0, QStringLiteral("ветеринарный врач"), kArial11Bold),
    };
    ReportPages pages{QStringLiteral("anim Report"), QSizeF(210, 297), {Page{}}};
    for (const TextItem& item : texts) pages.pages[0].items.push_back(item);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);

    auto word = [&](const QString& text) -> const PdfWord& {
        const auto found =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
        EXPECT_NE(found, words.end()) << text.toStdString();
        static const PdfWord none;
        return found == words.end() ? none : *found;
    };
    constexpr double kToleranceMm = 0.5;
    EXPECT_NEAR(word(QStringLiteral("Тверская")).left, 19, kToleranceMm);
    const double titleWidth = textWidthMm(kArial11Bold, QStringLiteral("Опись животных (племенные),"));
    EXPECT_NEAR(word(QStringLiteral("Опись")).left, 75 + (67 - titleWidth) / 2, kToleranceMm);
    EXPECT_NEAR(word(QStringLiteral("1234567")).right, 97 + 23 - 1, kToleranceMm) << "right, 1 mm in";
    EXPECT_NEAR(word(QStringLiteral("Зорька")).left, 38 + 1, kToleranceMm) << "left, 1 mm in";
    EXPECT_NEAR(word(QStringLiteral("12")).right, 21 + 14 - 1, kToleranceMm);
    EXPECT_NEAR(word(QStringLiteral("врач")).right, 133 + 64, kToleranceMm);
    for (const TextItem& item : texts) {
        const PdfWord& first = word(item.text.split(u' ').first());
        const double baseline = first.top + ascentMm(item.font);
        EXPECT_GT(baseline, item.box.top()) << item.control;
        EXPECT_LT(baseline, item.box.bottom()) << item.control;
    }
}

// Whether the pixel of an image at 10 dots per millimetre is dark.
bool dark(const QImage& image, double xMm, double yMm) {
    return qGray(image.pixel(int(xMm * 10), int(yMm * 10))) < 128;
}

TEST(PaintPage, LinesAndBoxesStandAtTheirMillimetresAndNoGroundHidesThem) {
    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    Page page;
    page.items.push_back(BoxItem{5, QRectF(19, 55, 172, 6)});
    page.items.push_back(LineItem{6, QPointF(60, 55), QPointF(60, 61)});
    page.items.push_back(LineItem{7, QPointF(19, 73), QPointF(191, 73)});
    TextItem opaque = text(8, {110, 72, 30, 5}, Align::Left, 0, QStringLiteral(" "));
    opaque.transparent = false;
    page.items.push_back(opaque);
    QPainter painter(&sheet);
    paintPage(page, painter);
    painter.end();

    EXPECT_TRUE(dark(sheet, 19, 58)) << "the box's left edge";
    EXPECT_TRUE(dark(sheet, 191, 58)) << "its right edge";
    EXPECT_TRUE(dark(sheet, 100, 55)) << "its top";
    EXPECT_TRUE(dark(sheet, 100, 61)) << "its bottom";
    EXPECT_TRUE(dark(sheet, 60, 58)) << "the separator";
    EXPECT_TRUE(dark(sheet, 120, 73)) << "the rule, under a value's white ground drawn after it";
    EXPECT_FALSE(dark(sheet, 100, 58)) << "nothing fills the box";
    EXPECT_FALSE(dark(sheet, 60, 62)) << "the separator ends at the box's bottom";
    EXPECT_FALSE(dark(sheet, 18.5, 73)) << "the rule starts at 19 mm";
}

// Whether any pixel of a strip between two x (in millimetres) is dark.
bool darkBetween(const QImage& image, double fromMm, double toMm, double topMm, double bottomMm) {
    for (double x = fromMm; x < toMm; x += 0.1)
        for (double y = topMm; y < bottomMm; y += 0.1)
            if (dark(image, x, y)) return true;
    return false;
}

TEST(PaintPage, ATextLongerThanItsBoxIsCutAtTheBoxsEdge) {
    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    const QString longText = QStringLiteral("Главный государственный ветеринарный инспектор района");
    Page page;
    page.items.push_back(text(1, {20, 100, 30, 5}, Align::Left, 0, longText, kArial11Bold));
    page.items.push_back(text(2, {120, 120, 30, 5}, Align::Right, 0, longText, kArial11Bold));
    page.items.push_back(text(3, {60, 140, 30, 5}, Align::Center, 0, longText, kArial11Bold));
    QPainter painter(&sheet);
    paintPage(page, painter);
    painter.end();

    EXPECT_TRUE(darkBetween(sheet, 20, 50, 100, 105)) << "the left-aligned text within its box";
    EXPECT_FALSE(darkBetween(sheet, 50.2, 80, 99, 106)) << "and nothing past its right edge";
    EXPECT_TRUE(darkBetween(sheet, 120, 150, 120, 125)) << "the right-aligned text within its box";
    EXPECT_FALSE(darkBetween(sheet, 90, 119.8, 119, 126)) << "and nothing before its left edge";
    EXPECT_TRUE(darkBetween(sheet, 60, 90, 140, 145)) << "the centred text within its box";
    EXPECT_FALSE(darkBetween(sheet, 30, 59.8, 139, 146)) << "and nothing on either side";
    EXPECT_FALSE(darkBetween(sheet, 90.2, 120, 139, 146));
}

}  // namespace
}  // namespace kv::report::test
