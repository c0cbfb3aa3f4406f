// Qt's own dialogs as an office meets them on a machine left in another
// locale (these tests run under LANG=C.UTF-8 and LANG=en_US.UTF-8): the
// print dialog from the preview and the printer setup speak Russian, Qt's
// widgets show Russian numbers and dates, and the program's own values keep
// the forms its files and printouts hold.
#include "platform/ini/ini_class.h"
#include "platform/text/day_number.h"
#include "platform/text/packed_decimal.h"
#include "platform/text/picture.h"
#include "platform/window/printer_offset.h"
#include "platform/window/printer_setup.h"
#include "platform/window/standard_dialogs.h"
#include "tests/report_view/preview_session.h"
#include "tests/report_view/report_windows.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QDate>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

class RussianQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window::makeQtRussian(); }
};

// The texts of the buttons the dialog shows now that hold a Latin letter,
// as Qt's untranslated words do ("Properties", "Options >>", "Cancel").
// "OK" is Russian too, as Qt's Russian translation keeps it.
QStringList englishButtons(const QDialog& dialog) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList english;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().contains(latin) && button->text() != QLatin1String("OK"))
            english << button->text();
    return english;
}

TEST_F(RussianQt, ThePrintDialogFromThePreviewAndThePrinterSetupSpeakRussian) {
    EXPECT_NE(QLocale::system().language(), QLocale::Russian) << "the machine's locale is another";
    TempDirScope dir;
    PreviewSession session;
    QPrintDialog* dialog = askToPrint(session.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Печать"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (const QAbstractButton* button : buttons->buttons()) texts << button->text();
    EXPECT_EQ(texts, QStringList({"&Печать", "Отмена", "&Параметры >>"}));
    EXPECT_EQ(englishButtons(*dialog), QStringList());
    QAbstractButton* options = buttons->buttons().value(2);
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(options, Qt::LeftButton);  // the pages, copies and duplex besides
    EXPECT_EQ(englishButtons(*dialog), QStringList());
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    session.closeWindow();

    window::openPrinterSetup(nullptr);
    QPrintDialog* setup = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (setup = openPrintDialog()) != nullptr; }));
    EXPECT_EQ(setup->windowTitle(), QStringLiteral("Настройки принтера"));
    EXPECT_EQ(englishButtons(*setup), QStringList());
    auto* offset = setup->findChild<QDoubleSpinBox*>(QStringLiteral("xOffset"));
    ASSERT_NE(offset, nullptr);
    offset->setValue(-1.5);
    EXPECT_EQ(offset->text(), QStringLiteral("-1,5"));
    setup->reject();
    settleUntil([] { return openPrintDialog() == nullptr; });
}

// Qt's widgets follow the Russian formats; the program's own values, which
// its data files, Kvendar.INI and its printouts hold, keep theirs.
TEST_F(RussianQt, QtsWidgetsShowRussianNumbersAndDatesAndTheProgramsOwnValuesKeepTheirForms) {
    QDoubleSpinBox qtsOwn;
    qtsOwn.setDecimals(1);
    qtsOwn.setValue(2.5);
    EXPECT_EQ(qtsOwn.text(), QStringLiteral("2,5"));
    EXPECT_EQ(QLocale().toString(QDate(2012, 1, 31), QLocale::ShortFormat), QStringLiteral("31.01.2012"));

    text::DateValue date;
    const text::Picture datePicture = *text::parsePicture(u"d6.b");
    EXPECT_EQ(text::storeEntry(datePicture, QStringLiteral("5.9.2011"), date.ref()), std::nullopt);
    EXPECT_EQ(text::format(datePicture, date.ref()), QStringLiteral(" 5.09.2011"));
    text::PackedDecimal<5> number;
    number.set(-1234567);
    EXPECT_EQ(text::format(*text::parsePicture(u"n_9b"), number.ref()), QStringLiteral(" -1234567"));

    TempDirScope dir;
    ini::INICLASS ini;
    ini.INIT(QStringLiteral("Kvendar.INI"));
    window::keepPrinterOffsetsIn(&ini);
    ASSERT_TRUE(window::keepPrinterOffset(window::kPdfFilePrinter, {1.5, -0.5}));
    QFile file(ini.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("XOffset=1.5\nYOffset=-0.5\n"));
    EXPECT_EQ(window::printerOffset(window::kPdfFilePrinter), (window::PrinterOffset{1.5, -0.5}));
    window::keepPrinterOffsetsIn(nullptr);
}

}  // namespace
}  // namespace kv::test
