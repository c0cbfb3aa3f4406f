// Each printer's own offset as the INI file keeps it: under the printer's
// name, within ±10 mm in half millimetres, another printer's never applying.
#include "platform/ini/ini_class.h"
#include "platform/window/printer_offset.h"
#include "tests/support/temp_dir.h"

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

namespace kv::window {
namespace {

class PrinterOffsets : public ::testing::Test {
protected:
    void SetUp() override {
        ini.INIT(QStringLiteral("Kvendar.INI"));
        keepPrinterOffsetsIn(&ini);
    }
    void TearDown() override { keepPrinterOffsetsIn(nullptr); }

    test::TempDirScope dir;
    ini::INICLASS ini;
};

TEST_F(PrinterOffsets, AreReadUnderThePrintersNameWithinTheLimitsInHalfMillimetres) {
    struct Case {
        const char* x;
        const char* y;
        PrinterOffset read;
    };
    const std::vector<Case> cases{
        {"2.0", "-1.5", {2.0, -1.5}},
        {" 10 ", "-10.0", {10.0, -10.0}},
        {"12.5", "-40", {10.0, -10.0}},    // beyond the limits: the limit
        {"1.3", "-0.2", {1.5, 0.0}},       // between two steps: the nearer one
        {"1,5", "", {0.0, 0.0}},           // no number: no offset
        {"nan", "inf", {0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        ASSERT_TRUE(ini.update(QStringLiteral("Printer Office_Laser"), QStringLiteral("XOffset"), QLatin1String(c.x)));
        ASSERT_TRUE(ini.update(QStringLiteral("Printer Office_Laser"), QStringLiteral("YOffset"), QLatin1String(c.y)));
        EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), c.read);
        EXPECT_EQ(printerOffset(QStringLiteral("Office_Inkjet")), PrinterOffset{}) << "another printer's";
        EXPECT_EQ(printerOffset(kPdfFilePrinter), PrinterOffset{}) << "another printer's";
    }
}

TEST_F(PrinterOffsets, AreKeptInTheSectionOfTheirPrinterAndReadBack) {
    ASSERT_TRUE(keepPrinterOffset(QStringLiteral("Office_Laser"), {2.0, -1.5}));
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, {-0.5, 0.0}));
    QFile file(ini.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Printer Office_Laser]\nXOffset=2.0\nYOffset=-1.5\n")) << text.constData();
    EXPECT_TRUE(text.contains("[Printer PDF file]\nXOffset=-0.5\nYOffset=0.0\n")) << text.constData();
    EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), (PrinterOffset{2.0, -1.5}));

    EXPECT_FALSE(keepPrinterOffset(QString(), {1.0, 1.0})) << "no printer";
    keepPrinterOffsetsIn(nullptr);
    EXPECT_EQ(printerOffset(QStringLiteral("Office_Laser")), PrinterOffset{}) << "no INI file: nothing shifts";
    EXPECT_FALSE(keepPrinterOffset(QStringLiteral("Office_Laser"), {1.0, 1.0}));
}

TEST_F(PrinterOffsets, APrinterWritingAPdfFileKeepsItsOffsetUnderThatNameInItsOwnDotsPerMillimetre) {
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, {2.0, -1.0}));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFileName(dir.file(QStringLiteral("out.pdf")));
    EXPECT_EQ(offsetKey(pdf), kPdfFilePrinter);
    const QPointF dots = offsetOnDevice(pdf);
    EXPECT_NEAR(dots.x(), 2.0 * pdf.logicalDpiX() / 25.4, 1e-9);
    EXPECT_NEAR(dots.y(), -1.0 * pdf.logicalDpiY() / 25.4, 1e-9);
}

}  // namespace
}  // namespace kv::window
