// Every printout printed as the preview prints it, onto a printer writing a
// PDF file: with an offset kept for that printer every value of every page
// moves by it, and another printer's offset moves nothing.
#include "platform/ini/ini_class.h"
#include "platform/report/paint_page.h"
#include "platform/report/pdf_output.h"
#include "platform/report/print_job.h"
#include "platform/window/printer_offset.h"
#include "tests/report/certificate_fixture.h"
#include "tests/report/issued_fixture.h"
#include "tests/report/list_fixture.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numeric>

namespace kv::report::test {
namespace {

using window::kPdfFilePrinter;
using window::keepPrinterOffset;

// How far pdftotext's places of the same word may differ, in millimetres.
constexpr double kSameMm = 0.05;
const window::PrinterOffset kOwnOffset{2.0, 2.0};

std::vector<PdfWord> printedToPdf(const ReportPages& pages, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    const PageSource source = pageSourceOf(pages);
    prepareForReport(printer, source, pages.title);
    std::vector<int> every(pages.pages.size());
    std::iota(every.begin(), every.end(), 0);
    EXPECT_TRUE(printPages(printer, source, every, {}));
    return pdfWords(pdf);
}

// Whether two readings hold the same words, the second's moved by (dx, dy).
void expectMoved(const std::vector<PdfWord>& from, const std::vector<PdfWord>& to, double dx, double dy,
                 const std::string& what) {
    ASSERT_EQ(from.size(), to.size()) << what;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const PdfWord& a = from[i];
        const PdfWord& b = to[i];
        const std::string where = what + ": \"" + a.text.toStdString() + "\" on page " + std::to_string(a.page + 1);
        ASSERT_EQ(a.text, b.text) << where;
        ASSERT_EQ(a.page, b.page) << where;
        EXPECT_NEAR(b.boxMm.left() - a.boxMm.left(), dx, kSameMm) << where;
        EXPECT_NEAR(b.boxMm.right() - a.boxMm.right(), dx, kSameMm) << where;
        EXPECT_NEAR(b.boxMm.top() - a.boxMm.top(), dy, kSameMm) << where;
        EXPECT_NEAR(b.boxMm.bottom() - a.boxMm.bottom(), dy, kSameMm) << where;
    }
}

// Prints pages three times: as the page model lays them out, onto the PDF
// file while only another printer has an offset, and onto it with its own.
void expectMovedByThePrintersOwnOffsetOnly(const ReportPages& pages, const std::string& what) {
    QTemporaryDir out;
    ini::INICLASS ini;
    ini.INIT(out.filePath(QStringLiteral("Kvendar.INI")));
    window::keepPrinterOffsetsIn(&ini);
    ASSERT_TRUE(keepPrinterOffset(QStringLiteral("Office_Laser"), {5.0, -3.0}));

    ASSERT_TRUE(writePdf(pages, out.filePath(QStringLiteral("laid-out.pdf"))));
    const std::vector<PdfWord> laidOut = pdfWords(out.filePath(QStringLiteral("laid-out.pdf")));
    const std::vector<PdfWord> unmoved = printedToPdf(pages, out.filePath(QStringLiteral("unmoved.pdf")));
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, kOwnOffset));
    const std::vector<PdfWord> moved = printedToPdf(pages, out.filePath(QStringLiteral("moved.pdf")));
    window::keepPrinterOffsetsIn(nullptr);

    ASSERT_GT(laidOut.size(), 20u) << what;
    expectMoved(laidOut, unmoved, 0, 0, what + ", another printer's offset");
    expectMoved(unmoved, moved, kOwnOffset.xMm, kOwnOffset.yMm, what + ", its own offset");
}

TEST_F(CertificatePrintouts, PrintedEveryValueMovesByThePrintersOwnOffset) {
    store(certificate);
    for (const char* side : {"Print_F1_1", "Print_F1_2", "Print_F1_3"}) {
        const Printout printout(thread, side, 1234567);
        ASSERT_EQ(printout.pages.pages.size(), 1u) << side;
        expectMovedByThePrintersOwnOffsetOnly(printout.pages, side);
    }
}

class AnimalLists : public ListTest {};

TEST_F(AnimalLists, PrintedEveryValueOfEveryPageMovesByThePrintersOwnOffset) {
    for (qint64 npp = 1; npp <= 40; ++npp) store(filledAnimal(1234567, npp));
    for (const ListKind* kind : {&kOpis, &kOpis1}) {
        const Trace trace = list(*kind);
        ASSERT_EQ(trace.end, ReportRun::State::Completed);
        ASSERT_GT(trace.pages.size(), 1u) << kind->procedure;
        expectMovedByThePrintersOwnOffsetOnly({QStringLiteral("anim Report"), QSizeF(210, 297), trace.pages},
                                              kind->procedure);
    }
}

class IssuedReport : public IssuedTest {};

TEST_F(IssuedReport, PrintedEveryValueOfEveryPageMovesByThePrintersOwnOffset) {
    for (qint64 number = 1; number <= 25; ++number) store(issued(number, int(number % 30) + 1));
    const Trace trace = report();
    ASSERT_EQ(trace.end, ReportRun::State::Completed);
    ASSERT_GT(trace.pages.size(), 1u);
    expectMovedByThePrintersOwnOffsetOnly({layout.title, QSizeF(layout.sheetWidth, layout.sheetHeight), trace.pages},
                                          "Rep_input1");
}

}  // namespace
}  // namespace kv::report::test
