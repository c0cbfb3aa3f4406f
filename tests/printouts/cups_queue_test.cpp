// The front side of a stored certificate printed as an office prints it: the
// editor's print button, the preview, the print dialog and a real CUPS queue
// (cups-pdf, run by with_own_cups.sh), whose PDF must bear every value where
// the program puts it. The queue's PDF keeps no text, only ink, so each word
// is found by its ink beside the same front side printed to a PDF file. An
// offset kept for the queue moves every value on its sheet and nothing in
// the file.
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/procedures.h"
#include "platform/report/report_layout.h"
#include "platform/window/printer_offset.h"
#include "print/certificate_printouts.h"
#include "register/update_forma1_controls.h"
#include "tests/report_view/preview_session.h"
#include "tests/report_view/report_windows.h"
#include "tests/support/pdf_words.h"
#include "tests/support/print_dialog_choices.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/update_forma1/editor_fixture.h"

#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QProcess>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;

constexpr double kToleranceMm = 0.5;
constexpr int kDotsPerInch = 300;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;
// How far around a word's box its ink is looked for, in millimetres: less
// than a space, so that the next word's ink stays out.
constexpr double kMarginMm = 0.6;
// How long CUPS may take to turn the job into a PDF file, in milliseconds.
constexpr int kJobTimeoutMs = 60000;

QString environment(const char* name) { return qEnvironmentVariable(name); }

// The front side's printout on its own logical thread, as the editor starts it.
struct Printout {
    int thread = 0;
    std::optional<int> response;  // GLOBALRESPONSE once it has returned
};
Printout printout;

void registerFrontSide() {
    threads::registerProcedure(QStringLiteral("Print_F1_1"), [](qint64 number) {
        printout = {threads::currentThread().number(), std::nullopt};
        Print_F1_1(number);
        printout.response = GLOBALRESPONSE();
    });
}

// The first page of a PDF file as a grey image, kDotsPerInch; stem names
// the image's file, in the test's folder.
QImage rasterise(const QString& pdf, const QString& stem) {
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDotsPerInch),
                                                QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                                QStringLiteral("-f"), QStringLiteral("1"), pdf, stem});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

// The bounding box of the ink within area (millimetres), in millimetres; empty
// when the area holds none.
QRectF inkIn(const QImage& page, const QRectF& areaMm) {
    const QRect area = QRect(QPoint(int(areaMm.left() * kDotsPerMm), int(areaMm.top() * kDotsPerMm)),
                             QPoint(int(areaMm.right() * kDotsPerMm), int(areaMm.bottom() * kDotsPerMm)))
                           .intersected(page.rect());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] < 128) ink |= QRect(x, y, 1, 1);
    }
    if (ink.isEmpty()) return {};
    return QRectF(ink.left() / kDotsPerMm, ink.top() / kDotsPerMm, ink.width() / kDotsPerMm, ink.height() / kDotsPerMm);
}

// The PDF file the queue wrote for the one job, once it is whole.
QString jobPdf(const QString& folder) {
    QString found;
    const bool written = QTest::qWaitFor([&] {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
        if (files.isEmpty()) return false;
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {files.first().filePath()});
        if (!pdfinfo.waitForFinished(10000) || pdfinfo.exitCode() != 0) return false;
        found = files.first().filePath();
        return true;
    }, kJobTimeoutMs);
    return written ? found : QString();
}

// The word of the page that starts nearest to where control's value starts
// (ends, for a value right-aligned in a box of its own) on the control's
// line, there within the tolerance. The band stands at the sheet's corner,
// so the control's place is on the sheet.
void expectAValueAt(const PdfText& words, const report::ReportControl& control) {
    SCOPED_TRACE(control.use.toStdString());
    const bool fromRight = control.align == report::Align::Right && control.at.width;
    const double edge = fromRight ? control.at.x + *control.at.width : control.at.x;
    const PdfWord* nearest = nullptr;
    for (const PdfWord& word : words.words) {
        if (word.page != 0 || std::abs(word.boxMm.top() - control.at.y) > 2 * kToleranceMm) continue;
        const auto distance = [&](const PdfWord& w) {
            return std::abs((fromRight ? w.boxMm.right() : w.boxMm.left()) - edge);
        };
        if (!nearest || distance(word) < distance(*nearest)) nearest = &word;
    }
    ASSERT_NE(nearest, nullptr) << "nothing printed on the line at " << control.at.y << " mm";
    EXPECT_NEAR(fromRight ? nearest->boxMm.right() : nearest->boxMm.left(), edge, kToleranceMm);
    EXPECT_NEAR(nearest->boxMm.top(), control.at.y, kToleranceMm);
}

// Every word of the file words read from, its ink on the queue's sheet
// printed where it is on the file's sheet expected, moved by dxMm to the
// right and dyMm down, within the tolerance.
void expectInkOfEveryWordMovedBy(const PdfText& words, const QImage& printed, const QImage& expected, double dxMm,
                                 double dyMm) {
    for (const PdfWord& word : words.words) {
        SCOPED_TRACE(word.text.toStdString());
        const QRectF area = word.boxMm.adjusted(-kMarginMm, -kMarginMm, kMarginMm, kMarginMm);
        const QRectF there = inkIn(printed, area.translated(dxMm, dyMm)), placed = inkIn(expected, area);
        if (placed.isEmpty() || there.isEmpty()) {
            ADD_FAILURE() << "no ink where the word belongs, at " << area.left() + dxMm << ", " << area.top() + dyMm
                          << " mm";
            continue;
        }
        EXPECT_NEAR(there.left(), placed.left() + dxMm, kToleranceMm);
        EXPECT_NEAR(there.right(), placed.right() + dxMm, kToleranceMm);
        EXPECT_NEAR(there.top(), placed.top() + dyMm, kToleranceMm);
        EXPECT_NEAR(there.bottom(), placed.bottom() + dyMm, kToleranceMm);
    }
}

class CupsQueue : public EditorTest {
protected:
    void SetUp() override {
        if (queue.isEmpty() || output.isEmpty())
            GTEST_SKIP() << "runs beside a CUPS server of its own: with_own_cups.sh starts it";
        registerFrontSide();
        setInstallationHeader();
    }
    void TearDown() override { keepPrinterOffsetsIn(nullptr); }

    // Presses the front side's print button and waits for the preview.
    Window* printFrontSide(Window& editorWindow) {
        click(editorWindow, forma1_controls::BUTTON4);
        settleUntil([] { return printout.thread != 0 && previewOn(printout.thread) != nullptr; });
        return printout.thread ? previewOn(printout.thread) : nullptr;
    }

    static bool ended() {
        return QTest::qWaitFor([] {
            settle();
            return printout.response.has_value();
        }, 10000);
    }

    // Stores the sample certificate, opens it in the editor and prints its
    // front side from the preview twice, to the PDF file reference and to
    // the queue; reads the file's words and the first sheet of each as an
    // image.
    void printToFileAndQueue() {
        RecordBuffer certificate = sampleRecord();
        certificate.setNumber(QStringLiteral("FRM:NOMSV"), 4567);
        Window& editorWindow = *open(REQUEST_Change, add(certificate));
        Window* preview = printFrontSide(editorWindow);
        ASSERT_NE(preview, nullptr);
        ASSERT_FALSE(printFromPreview(*preview, reference).isEmpty());
        ASSERT_TRUE(ended());

        for (const QFileInfo& earlier : QDir(output).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            QFile::remove(earlier.filePath());
        preview = printFrontSide(editorWindow);
        ASSERT_NE(preview, nullptr);
        QPrintDialog* dialog = askToPrint(*preview);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(choosePrinter(*dialog, queue)) << queue.toStdString() << " is not among the dialog's printers";
        pressOk(*dialog);
        ASSERT_TRUE(ended());
        EXPECT_EQ(printout.response, RESPONSE_Completed);

        const QString job = jobPdf(output);
        ASSERT_FALSE(job.isEmpty()) << "the queue wrote no PDF file into " << output.toStdString();
        printed = rasterise(job, dir.file(QStringLiteral("queued")));
        expected = rasterise(reference, dir.file(QStringLiteral("front")));
        ASSERT_FALSE(printed.isNull());
        ASSERT_EQ(printed.size(), expected.size()) << "the queue's sheet is the blank's, A4";
        words = readPdf(reference);
        ASSERT_TRUE(words.read);
    }

    // The file has each value where its control stands on the blank.
    void expectEachValueWhereItsControlStands() const {
        for (const report::ReportControl& control : layout.details.front().controls)
            if (!control.use.isEmpty()) expectAValueAt(words, control);
    }

    const QString queue = environment("KV_CUPS_QUEUE");
    const QString output = environment("KV_CUPS_OUTPUT");
    const QString reference = dir.file(QStringLiteral("front.pdf"));
    const report::ReportLayout layout = report::loadReportLayout(QStringLiteral("Print_F1_1"));
    PdfText words;             // of the file
    QImage printed, expected;  // the first sheets of the queue's job and of the file
};

TEST_F(CupsQueue, TheFrontSideOfAStoredCertificateBearsEveryValueWithinHalfAMillimetreOfItsPlace) {
    ASSERT_NO_FATAL_FAILURE(printToFileAndQueue());

    // The file has every word of every value the front side prints, each
    // value where its control stands on the blank.
    QStringList frontFields;
    for (const report::UseSlot& slot : layout.uses) frontFields << slot.name;
    for (const auto& [field, typed] : sampleEntries()) {
        if (!frontFields.contains(field)) continue;
        for (const QString& word : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_NE(words.find(word, 0), nullptr) << field.toStdString() << ": " << word.toStdString();
    }
    expectEachValueWhereItsControlStands();

    expectInkOfEveryWordMovedBy(words, printed, expected, 0, 0);
}

// The queue's own offset moves everything printed on it and nothing
// printed elsewhere: with 2 mm kept for the queue, the PDF file still has
// each value where its control stands, and on the queue's sheet every
// word's ink stands 2 mm further right and down.
TEST_F(CupsQueue, TheQueuesOwnOffsetMovesEveryValueOnItsSheetAndNothingInTheFile) {
    keepPrinterOffsetsIn(&INIMGR());
    ASSERT_TRUE(keepPrinterOffset(queue, {2.0, 2.0}));
    ASSERT_NO_FATAL_FAILURE(printToFileAndQueue());
    expectEachValueWhereItsControlStands();
    expectInkOfEveryWordMovedBy(words, printed, expected, 2.0, 2.0);
}

}  // namespace
}  // namespace kv::test
