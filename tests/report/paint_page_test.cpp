// The one painter: texts where their alignment puts them, in PDF as
// pdftotext finds them, condensed whole into boxes too narrow for them, and
// lines and boxes at their millimetres on any device.
#include "platform/report/paint_page.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "tests/report/report_fixture.h"

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// Fonts given as name, points and weight. 700 is bold, 400 is regular.
const ReportFont kArial9{"Arial CYR", 9, 400, false};
const ReportFont kArial11Bold{"Arial CYR", 11, 700, false};

// Texts made by hand, with what they point into.
class HandMade {
public:
    // Builds a text item by hand. The style is appended to the shared ReportTexts and the item
    // keeps its address, while the value is stored through texts.add and the item keeps its
    // result. The item must therefore be painted on a page from the same HandMade. The style's
    // height is the box's height, and the box's top-left and width go to the item.
    TextItem text(int control, QRectF box, Align align, double indent, const QString& value,
                  const ReportFont& font = kArial9, bool transparent = true) {
        const TextStyle& style =
            texts_->styles.emplace_back(TextStyle{control, font, align, indent, box.height(), transparent});
        return {&style, box.topLeft(), box.width(), texts_->texts.add(value)};
    }
    // Each page shares this object's ReportTexts and starts with no items.
    Page page() const { return {texts_, {}}; }

private:
    std::shared_ptr<ReportTexts> texts_ = std::make_shared<ReportTexts>();
};

TEST(PaintPage, InPdfEachTextStandsWhereItsAlignmentAndIndentPutIt) {
    HandMade made;
    const std::vector<TextItem> texts{
        made.text(1, {19, 9, 101, 5}, Align::Left, 0, QStringLiteral("Тверская область"), kArial11Bold),
        made.text(2, {75, 39, 67, 5}, Align::Center, 0, QStringLiteral("Опись животных (племенные),"), kArial11Bold),
        made.text(3, {97, 49, 23, 5}, Align::Right, 1, QStringLiteral("1234567"), kArial11Bold),
        made.text(4, {38, 68, 30, 5}, Align::Left, 1, QStringLiteral("Зорька")),
        made.text(5, {21, 68, 14, 5}, Align::Right, 1, QStringLiteral("12")),
        made.text(6, {133, 100, 64, 5}, Align::Right, 0, QStringLiteral("ветеринарный врач"), kArial11Bold),
    };
    ReportPages pages{QStringLiteral("anim Report"), QSizeF(210, 297), {made.page()}};
    for (const TextItem& item : texts) pages.pages[0].items.push_back(item);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    // pdfWords reads back each word of the written PDF with its box in millimetres.
    const std::vector<PdfWord> words = pdfWords(pdf);

    auto word = [&](const QString& text) -> const PdfWord& {
        const auto found =
            std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.text == text; });
        // A missing word fails here and returns a static empty word, so the later checks read its
        // box instead of dereferencing end().
        EXPECT_NE(found, words.end()) << text.toStdString();
        static const PdfWord none;
        return found == words.end() ? none : *found;
    };
    constexpr double kToleranceMm = 0.5;
    EXPECT_NEAR(word(QStringLiteral("Тверская")).boxMm.left(), 19, kToleranceMm);
    const double titleWidth = textWidthMm(kArial11Bold, QStringLiteral("Опись животных (племенные),"));
    // The centred title starts half of the spare width into its box: 75 + (67 − width) / 2.
    EXPECT_NEAR(word(QStringLiteral("Опись")).boxMm.left(), 75 + (67 - titleWidth) / 2, kToleranceMm);
    // The 1 mm indent moves a right-aligned text in from the right edge: 97 + 23 − 1 = 119 mm.
    EXPECT_NEAR(word(QStringLiteral("1234567")).boxMm.right(), 97 + 23 - 1, kToleranceMm) << "right, 1 mm in";
    EXPECT_NEAR(word(QStringLiteral("Зорька")).boxMm.left(), 38 + 1, kToleranceMm) << "left, 1 mm in";
    EXPECT_NEAR(word(QStringLiteral("12")).boxMm.right(), 21 + 14 - 1, kToleranceMm);
    EXPECT_NEAR(word(QStringLiteral("врач")).boxMm.right(), 133 + 64, kToleranceMm);
    for (const TextItem& item : texts) {
        // Each item's first word must have its baseline, found as the top of its box plus the
        // font's ascent, strictly inside the item's box.
        const PdfWord& first = word(item.text().split(u' ').first());
        const double baseline = first.boxMm.top() + ascentMm(item.font());
        EXPECT_GT(baseline, item.box().top()) << item.control();
        EXPECT_LT(baseline, item.box().bottom()) << item.control();
    }
}

// Whether the pixel of an image at 10 dots per millimetre is dark.
bool dark(const QImage& image, double xMm, double yMm) {
    // Pixel (x, y) at 10 per millimetre. A grey level below 128 counts as ink.
    return qGray(image.pixel(int(xMm * 10), int(yMm * 10))) < 128;
}

TEST(PaintPage, LinesAndBoxesStandAtTheirMillimetresAndNoGroundHidesThem) {
    // A 210 × 297 mm sheet at 10 pixels per millimetre. The dots-per-metre settings give the
    // painter that resolution, so millimetres map onto pixels.
    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    HandMade made;
    Page page = made.page();
    page.items.push_back(BoxItem{5, QRectF(19, 55, 172, 6)});
    page.items.push_back(LineItem{6, QPointF(60, 55), QPointF(60, 61)});
    page.items.push_back(LineItem{7, QPointF(19, 73), QPointF(191, 73)});
    // A text that is not transparent, placed over the rule at 73 mm and added after it. It paints
    // a white ground, which must not hide the rule.
    page.items.push_back(made.text(8, {110, 72, 30, 5}, Align::Left, 0, QStringLiteral(" "), kArial9, false));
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

TEST(PaintPage, QuoteMarksAmpersandsAndAngleBracketsPrintAsTheyAreAndSoDoesTheTitle) {
    const QString value = QStringLiteral("O'Brien & Sons <\"Agro\">");
    HandMade made;
    // The title uses the same quote, ampersand and angle bracket characters as the value, so both
    // the document title and the page text are checked.
    ReportPages pages{QStringLiteral("O'Brien & <\"Agro\">"), QSizeF(210, 297), {made.page()}};
    pages.pages[0].items.push_back(made.text(1, {20, 20, 150, 5}, Align::Left, 0, value));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("marks.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    const kv::test::PdfText read = kv::test::readPdf(pdf);
    QStringList printed;
    // Words read on page 0 at 20 mm down, across the full width of the sheet, joined with spaces.
    for (const PdfWord& word : wordsOnLine(read.words, 0, 20, 0, pages.sheet.width())) printed << word.text;
    EXPECT_EQ(printed.join(u' '), value);
    EXPECT_EQ(read.title, pages.title);
}

// Whether any pixel of a strip between two x (in millimetres) is dark.
bool darkBetween(const QImage& image, double fromMm, double toMm, double topMm, double bottomMm) {
    // The strip is sampled every 0.1 mm, which is one pixel at 10 per millimetre. The search stops
    // at the first dark pixel.
    for (double x = fromMm; x < toMm; x += 0.1)
        for (double y = topMm; y < bottomMm; y += 0.1)
            if (dark(image, x, y)) return true;
    return false;
}

TEST(PaintPage, ATextWiderThanItsBoxIsCondensedWholeIntoItWhereItsAlignmentPutsIt) {
    const QString longText = QStringLiteral("Главный государственный ветеринарный инспектор района");
    const QString shortText = QStringLiteral("ветеринарный врач");
    struct Case {
        QRectF box;
        Align align;
        double indent;
        QString text;
        double start, end;  // where the text must begin and end, in millimetres
    };
    const double shortWidth = textWidthMm(kArial11Bold, shortText);
    // The long text is less than twice the 64 mm box width, so a 65 mm box needs less than
    // half-width condensing. Per the message, it is then narrowed only and keeps its point size,
    // which is what the letterHeight checks below rely on.
    ASSERT_LT(textWidthMm(kArial11Bold, longText), 2 * 64) << "narrowed to no less than half, so not drawn smaller";
    const std::vector<Case> cases{
        {{20, 100, 65, 5}, Align::Left, 0, longText, 20, 85},
        {{20, 110, 65, 5}, Align::Left, 1, longText, 21, 85},
        {{120, 120, 65, 5}, Align::Right, 0, longText, 120, 185},
        {{120, 130, 65, 5}, Align::Right, 1, longText, 120, 184},
        {{60, 140, 65, 5}, Align::Center, 0, longText, 60, 125},
        {{20, 160, 150, 5}, Align::Left, 0, shortText, 20, 20 + shortWidth},
        {{20, 170, 150, 5}, Align::Right, 0, shortText, 170 - shortWidth, 170},
    };
    HandMade made;
    ReportPages pages{QStringLiteral("long"), QSizeF(210, 297), {made.page()}};
    for (const Case& c : cases) pages.pages[0].items.push_back(made.text(1, c.box, c.align, c.indent, c.text, kArial11Bold));
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("long.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    constexpr double kToleranceMm = 0.5;
    // The height of "врач" in the short text, which is not condensed, is the reference for every
    // line's letters.
    const double letterHeight = [&] {
        for (const PdfWord& word : words)
            if (word.text == QStringLiteral("врач")) return word.boxMm.height();
        return 0.0;
    }();
    ASSERT_GT(letterHeight, 0);

    // The same page is painted to pixels as well. Ink must start and end at the expected edges,
    // and nothing may appear from 0.2 mm to 10 mm outside them.
    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    paintPage(pages.pages[0], painter);
    painter.end();

    for (const Case& c : cases) {
        const std::string where = QStringLiteral("%1 mm down").arg(c.box.top()).toStdString();
        const std::vector<PdfWord> line = wordsOnLine(words, 0, c.box.top(), 0, pages.sheet.width());
        ASSERT_FALSE(line.empty()) << where;
        QStringList printed;
        for (const PdfWord& word : line) printed << word.text;
        EXPECT_EQ(printed.join(u' '), c.text) << where << ": every letter, in order";
        EXPECT_NEAR(line.front().boxMm.left(), c.start, kToleranceMm) << where << ": its start";
        EXPECT_NEAR(line.back().boxMm.right(), c.end, kToleranceMm) << where << ": its end";
        for (const PdfWord& word : line)
            EXPECT_NEAR(word.boxMm.height(), letterHeight, 0.05) << where << ": its letters keep their size";

        EXPECT_TRUE(darkBetween(sheet, c.start, c.start + 1, c.box.top(), c.box.bottom())) << where << ": ink at its start";
        EXPECT_TRUE(darkBetween(sheet, c.end - 1, c.end, c.box.top(), c.box.bottom())) << where << ": and at its end";
        EXPECT_FALSE(darkBetween(sheet, c.start - 10, c.start - 0.2, c.box.top(), c.box.bottom())) << where;
        EXPECT_FALSE(darkBetween(sheet, c.end + 0.2, c.end + 10, c.box.top(), c.box.bottom())) << where;
    }
}

// The span of the grey pixels of a sketch in a strip of rows, in pixels;
// empty when the strip holds none.
QRect greyIn(const QImage& image, int top, int bottom) {
    // Pixels with grey between 64 and 224 count as grey. A black line or box edge, and the white
    // ground, fall outside that range. found is the union of all grey pixels, an empty QRect when
    // there are none.
    QRect found;
    for (int y = std::max(0, top); y <= std::min(image.height() - 1, bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y); qGray(pixel) > 64 && qGray(pixel) < 224)
                found |= QRect(x, y, 1, 1);
    return found;
}

TEST(SketchPage, EachTextIsAGreyBarWhereItStandsNeverPastItsBoxAndLinesAreLines) {
    const QString longText = QStringLiteral("Главный государственный ветеринарный инспектор района");
    const QString shortText = QStringLiteral("ветеринарный врач");
    const double shortWidth = textWidthMm(kArial9, shortText);
    struct Case {
        QRectF box;
        Align align;
        double indent;
        QString text;
        double start, end;  // where the text begins and ends, in millimetres
    };
    // A centred text in the 20–170 box stays centred on 95 mm despite its indent. The long texts
    // are cut at their box's edge, 50 and 150 mm, rather than condensed.
    const std::vector<Case> cases{
        {{20, 20, 150, 5}, Align::Left, 1, shortText, 21, 21 + shortWidth},
        {{20, 30, 150, 5}, Align::Right, 1, shortText, 169 - shortWidth, 169},
        {{20, 40, 150, 5}, Align::Center, 1, shortText, 95 - shortWidth / 2, 95 + shortWidth / 2},
        {{20, 50, 30, 5}, Align::Left, 1, longText, 21, 50},
        {{120, 60, 30, 5}, Align::Right, 0, longText, 120, 150},
    };
    HandMade made;
    Page page = made.page();
    for (const Case& c : cases) page.items.push_back(made.text(1, c.box, c.align, c.indent, c.text));
    page.items.push_back(LineItem{2, QPointF(20, 80), QPointF(190, 80)});
    page.items.push_back(BoxItem{3, QRectF(20, 90, 170, 10)});

    // Two pixels per millimetre. sketchPage gets the sheet size and the target rectangle, rather
    // than relying on a resolution set on the image.
    constexpr int kPerMm = 2;
    QImage image(210 * kPerMm, 297 * kPerMm, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    sketchPage(page, QSizeF(210, 297), painter, image.rect());
    painter.end();

    const double baseline = ascentMm(kArial9);
    for (const Case& c : cases) {
        const std::string where = QStringLiteral("%1 mm down").arg(c.box.top()).toStdString();
        // Each strip reaches 4 pixels, 2 mm, beyond the box, so a bar drawn past the box would be
        // found.
        const QRect bar = greyIn(image, int(c.box.top() * kPerMm) - 4, int(c.box.bottom() * kPerMm) + 4);
        ASSERT_FALSE(bar.isEmpty()) << where;
        EXPECT_GE(bar.top(), c.box.top() * kPerMm) << where << ": within its box";
        EXPECT_NEAR(bar.bottom() + 1, (c.box.top() + baseline) * kPerMm, 1) << where << ": down to its baseline";
        EXPECT_GE(bar.left(), c.box.left() * kPerMm) << where << ": never past its box";
        EXPECT_LE(bar.right() + 1, c.box.right() * kPerMm) << where;
        EXPECT_NEAR(bar.left(), c.start * kPerMm, 1) << where << ": its start";
        EXPECT_NEAR(bar.right() + 1, c.end * kPerMm, 1) << where << ": its end";
    }
    const auto black = [&](double xMm, double yMm) { return qGray(image.pixel(int(xMm * kPerMm), int(yMm * kPerMm))) < 64; };
    EXPECT_TRUE(black(100, 80)) << "the line";
    // At 2 pixels per millimetre, 81 mm is 2 pixels below the line.
    EXPECT_FALSE(black(100, 81)) << "one pixel wide";
    EXPECT_TRUE(black(20, 95) && black(100, 90) && black(100, 100)) << "the box's edges";
    EXPECT_FALSE(black(100, 95)) << "nothing fills the box";
}

// The rows of an image at 10 dots per millimetre that hold ink between two
// x, in millimetres: the first and the last.
std::pair<double, double> inkRows(const QImage& image, double fromMm, double toMm) {
    // For each pixel row, the scan stops at its first dark pixel between the two x. It returns
    // (−0.1, −0.1) when no row holds ink.
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = int(fromMm * 10); x < int(toMm * 10); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first / 10.0, last / 10.0};
}

const ReportFont kTimes10Bold{"Times New Roman CYR", 10, 700, false};

TEST(PaintPage, ATextCondensedBelowHalfItsWidthIsFirstDrawnUpToTwoPointsSmaller) {
    const QString value = QStringLiteral("НАЧАЛЬНИК ВЕТЕРИНАРНОЙ СТАНЦИИ НАЧАЛЬНИК ВЕТЕРИН");
    const double natural = textWidthMm(kTimes10Bold, value);
    struct Case {
        double wider;  // the text's width against its box's
        double points;  // it is drawn in
    };
    // "wider" is the natural width against the box. These sizes are consistent with the largest
    // half-point size, no lower than 8, at which the text needs at most twice its box. At 2.3, 9
    // points would still leave 2.3 × 0.9 = 2.07, while 8.5 leaves 1.955. At 4, even 8 points
    // leaves 3.2.
    const std::vector<Case> cases{{0.9, 10}, {1.98, 10}, {2.1, 9.5}, {2.3, 8.5}, {4, 8}};
    HandMade made;
    ReportPages pages{QStringLiteral("smaller"), QSizeF(210, 297), {}};
    for (const Case& c : cases) {
        // One page per case, so the case's index is also the PDF page the words are read from.
        pages.pages.push_back(made.page());
        pages.pages.back().items.push_back(
            made.text(1, {20, 100, natural / c.wider, 5}, Align::Right, 0, value, kTimes10Bold));
    }
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("smaller.pdf"));
    ASSERT_TRUE(writePdf(pages, pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    // Page 0 holds the 0.9 case, which is drawn at 10 points, so its word height is the scale for
    // the other pages.
    const double tenPointHeight = [&] {
        for (const PdfWord& word : words)
            if (word.page == 0) return word.boxMm.height();
        return 0.0;
    }();
    for (int p = 0; p < int(cases.size()); ++p) {
        const Case& c = cases[std::size_t(p)];
        const std::vector<PdfWord> line = wordsOnLine(words, p, 100, 0, 210);
        ASSERT_FALSE(line.empty()) << c.wider;
        QString letters;
        for (const PdfWord& word : line) {
            letters += word.text;
            EXPECT_NEAR(word.boxMm.height(), tenPointHeight * c.points / 10, 0.02) << c.wider << ": drawn in " << c.points;
        }
        EXPECT_EQ(letters, QString(value).remove(u' ')) << c.wider << ": whole";
        const double box = natural / c.wider;
        // A right-aligned text narrower than its box starts box − natural in. A condensed one
        // fills its box from 20 mm.
        EXPECT_NEAR(line.front().boxMm.left(), 20 + std::max(0.0, box - natural), 0.5) << c.wider << ": in its box";
        EXPECT_NEAR(line.back().boxMm.right(), 20 + box, 0.5) << c.wider << ": aligned right";
    }
}

TEST(PaintPage, ATextDrawnSmallerStandsOnTheBaselineOfItsOwnSize) {
    const QString capitals = QStringLiteral("ЖМЖМЖМ ЖМЖМЖМ ЖМЖМЖМ");  // no letter below the baseline
    const double natural = textWidthMm(kTimes10Bold, capitals);
    HandMade made;
    Page page = made.page();
    page.items.push_back(made.text(1, {20, 100, natural, 5}, Align::Left, 0, capitals, kTimes10Bold));
    // A box a quarter of the text's width, so by the table above it is drawn at 8 points.
    page.items.push_back(made.text(2, {100, 100, natural / 4, 5}, Align::Left, 0, capitals, kTimes10Bold));

    QImage sheet(2100, 2970, QImage::Format_RGB32);
    sheet.setDotsPerMeterX(10000);
    sheet.setDotsPerMeterY(10000);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    paintPage(page, painter);
    painter.end();
    const auto [ownTop, ownBaseline] = inkRows(sheet, 15, 95);
    // The x ranges keep the 10-point text (20 mm to about 20 + natural) apart from the smaller one
    // starting at 100 mm.
    const auto [smallerTop, smallerBaseline] = inkRows(sheet, 95, 100 + natural / 4 + 5);
    EXPECT_NEAR(smallerBaseline, ownBaseline, 0.1) << "the same baseline";
    // With no descenders, the last ink row is the baseline and the first is the capitals' top. The
    // smaller capitals should be 8/10 as tall.
    EXPECT_NEAR(ownBaseline - smallerTop, (ownBaseline - ownTop) * 8 / 10, 0.15) << "letters of 8 points against 10";
}

TEST(PaintPage, ATextThatFillsItsBoxOnPaperStaysInsideItOnDevicesThatDrawItWider) {
    // At 8 points this text is some 3 % wider on the screen and 1 % wider
    // on a printer of 600 dpi than on paper, where the page builder lays
    // it out: each device rounds the face's size to its own pixels.
    const ReportFont font{"Arial CYR", 8, 400, false};
    const QString value = QStringLiteral("общество с ограниченной ответственностью «Агрофирма Заречье»");
    const double natural = textWidthMm(font, value);
    for (const int dpi : {96, 300, 600}) {
        for (const Align align : {Align::Left, Align::Right}) {
            const std::string where = std::to_string(dpi) + " dpi, " + (align == Align::Left ? "left" : "right");
            HandMade made;
            Page page = made.page();
            page.items.push_back(made.text(1, {10, 5, natural, 5}, align, 0, value, font));
            // Each image is 120 × 15 mm. The dots per metre are set to match dpi / 25.4 pixels per
            // millimetre, so paintPage maps millimetres onto this device.
            const double perMm = dpi / 25.4;
            QImage image(int(120 * perMm), int(15 * perMm), QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(perMm * 1000));
            image.setDotsPerMeterY(qRound(perMm * 1000));
            image.fill(Qt::white);
            QPainter painter(&image);
            paintPage(page, painter);
            painter.end();
            int first = image.width(), last = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 160) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            // The extreme ink columns, with a grey threshold of 160, must stay within the box to
            // one pixel. The edge set by the alignment must sit within half a millimetre of the
            // box's edge.
            EXPECT_GE(first, 10 * perMm - 1) << where << ": within its box";
            EXPECT_LE(last, (10 + natural) * perMm + 1) << where;
            const double aligned = align == Align::Left ? first : last;
            EXPECT_NEAR(aligned, (align == Align::Left ? 10 : 10 + natural) * perMm, 0.5 * perMm) << where;
        }
    }
}

}  // namespace
}  // namespace kv::report::test
