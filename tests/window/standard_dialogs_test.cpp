// Qt's own dialogs in a Russian program: message boxes and the printer
// setup speak Russian, have a dialog's title bar, and the printer setup
// keeps the user's choice for every printout and takes each printer's
// offset as an office writes it; the print dialog opens wide enough for the
// names it shows.
#include "platform/ini/ini_class.h"
#include "platform/window/message_box.h"
#include "platform/window/print_dialog_width.h"
#include "platform/window/printer_offset.h"
#include "platform/window/printer_setup.h"
#include "platform/window/standard_dialogs.h"
#include "tests/support/print_dialog_choices.h"
#include "tests/support/qt_printers.h"
#include "tests/support/temp_dir.h"
#include "tests/window/probe_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;

bool hasDialogTitleBar(const QWidget& dialog) {
    const Qt::WindowFlags flags = dialog.windowFlags();
    return (flags & Qt::WindowType_Mask) == Qt::Dialog && (flags & Qt::WindowCloseButtonHint) &&
           !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// Qt's Russian translation while it lives.
class RussianQt {
public:
    RussianQt() : translator_(installQtTranslation()) {}
    ~RussianQt() {
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
    }
    bool loaded() const { return translator_ != nullptr; }

private:
    std::unique_ptr<QTranslator> translator_;
};

TEST(StandardDialogs, QtsOwnWordsAreRussian) {
    RussianQt russian;
    ASSERT_TRUE(russian.loaded()) << "Qt's translations (qt6-translations-l10n) are not installed";
    const QMessageBox box(QMessageBox::Question, QString(), QString(),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
}

TEST(StandardDialogs, AMessageBoxKeepsTheProgramsWordsAndHasADialogsTitleBar) {
    static QtMessagePresenter presenter;  // stays installed for the process
    errors::setMessagePresenter(&presenter);
    RussianQt russian;
    ProbeRun asking;
    asking.start();
    std::optional<unsigned> answer;
    asking.log.onEvent = [&](WINDOWMANAGER&) {
        if (ACCEPTED() != 8) return;
        errors::MessageBoxSpec spec;
        spec.title = QStringLiteral("Record Update Error");
        spec.text = QStringLiteral("An error was experienced changing this record. Do you want to try to save again?");
        spec.buttons = errors::BUTTON_YES | errors::BUTTON_NO | errors::BUTTON_CANCEL;
        spec.defaultButton = errors::BUTTON_CANCEL;
        answer = errors::messagePresenter()->show(spec);
    };
    activate(asking.window());
    QTest::mouseClick(asking.widget(8), Qt::LeftButton);
    QMessageBox* box = shownSoon<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Record Update Error"));
    EXPECT_EQ(box->text(),
              QStringLiteral("An error was experienced changing this record. Do you want to try to save again?"));
    EXPECT_TRUE(hasDialogTitleBar(*box));
    if (russian.loaded()) {
        EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
    }
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    ASSERT_TRUE(settleUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, unsigned(errors::BUTTON_NO));
}

// The words Qt gives an OK button in the language it speaks now.
QString standardOkText() {
    const QDialogButtonBox buttons(QDialogButtonBox::Ok);
    return buttons.button(QDialogButtonBox::Ok)->text();
}

TEST(StandardDialogs, ThePrinterSetupKeepsTheChoiceWithOkForEveryPrintout) {
    TempDirScope dir;
    RussianQt russian;
    for (const QString& file : {dir.file(QStringLiteral("first.pdf")), dir.file(QStringLiteral("second.pdf"))}) {
        openPrinterSetup(nullptr);
        QPrintDialog* dialog = shownSoon<QPrintDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->printer(), &printer());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Настройки принтера"));
        EXPECT_TRUE(hasDialogTitleBar(*dialog));
        QPushButton* keep = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->text(), standardOkText());
        EXPECT_NE(keep->text(), QPrintDialog::tr("&Print"));

        choosePdfFile(*dialog, file);
        QTest::mouseClick(keep, Qt::LeftButton);
        ASSERT_TRUE(settleUntil([] { return shown<QPrintDialog>() == nullptr; }));
        EXPECT_EQ(printer().outputFileName(), file);
        EXPECT_EQ(printer().outputFormat(), QPrinter::PdfFormat);
    }
}

// What is typed into an offset field: a decimal point or a comma, and any
// sign; a key that would make a value out of range or between two steps is
// refused with a beep, and the field keeps the value it had, as it shows it
// once the focus leaves.
TEST(StandardDialogs, AnOffsetFieldTakesAPointOrACommaAndRefusesAnyOtherValueWithABeep) {
    TempDirScope dir;
    openPrinterSetup(nullptr);
    QPrintDialog* dialog = shownSoon<QPrintDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* x = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("xOffset"));
    auto* y = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("yOffset"));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    int refused = 0;  // each refusal beeps
    QObject::connect(x->findChild<QLineEdit*>(), &QLineEdit::inputRejected, [&refused] { ++refused; });
    const struct {
        const char* typed;
        double value;
        const char* shown;
        int refused;
    } cases[] = {
        {"1.5", 1.5, "1,5", 0},
        {"1,5", 1.5, "1,5", 0},
        {"-2,5", -2.5, "-2,5", 0},
        {"\u22120.5", -0.5, "-0,5", 0},
        {"+4", 4.0, "4,0", 0},
        {",5", 0.5, "0,5", 0},
        {"-10,0", -10.0, "-10,0", 0},
        {"10", 10.0, "10,0", 0},
        {"-0", 0.0, "0,0", 0},
        {"12", 1.0, "1,0", 1},      // past the limit: "2" refused
        {"-12", -1.0, "-1,0", 1},
        {"10.5", 10.0, "10,0", 1},
        {"1.3", 1.0, "1,0", 1},     // between two steps
        {"1.55", 1.5, "1,5", 1},
        {"abc", 3.0, "3,0", 3},     // no number: the value before
        {"-", 3.0, "3,0", 0},       // a number begun and left
        {"1 5", 1.0, "1,0", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        x->setValue(3.0);
        refused = 0;
        x->setFocus();
        x->selectAll();
        for (QChar key : QString::fromUtf8(c.typed))  // as a keyboard types it, the minus sign too
            QTest::sendKeyEvent(QTest::Click, x, Qt::Key_unknown, QString(key), Qt::NoModifier);
        y->setFocus();
        EXPECT_EQ(x->value(), c.value);
        EXPECT_EQ(x->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(refused, c.refused);
    }
    dialog->reject();
    ASSERT_TRUE(settleUntil([] { return shown<QPrintDialog>() == nullptr; }));
}

// The printer setup shows, under the printer chosen, that printer's own
// offset, and OK keeps what the user changed; Cancel keeps nothing.
TEST(StandardDialogs, ThePrinterSetupShowsAndKeepsTheOffsetOfThePrinterChosen) {
    TempDirScope dir;
    ini::INICLASS ini;
    ini.INIT(QStringLiteral("Kvendar.INI"));
    keepPrinterOffsetsIn(&ini);
    ASSERT_TRUE(keepPrinterOffset(kPdfFilePrinter, {-1.0, 0.5}));
    struct Field {
        QDoubleSpinBox* x;
        QDoubleSpinBox* y;
    };
    // Opens the setup, chooses printing to a fresh PDF file, and finds its
    // two fields in the printer group.
    auto open = [&dir](QPrintDialog*& dialog, QWidget* over = nullptr) -> Field {
        openPrinterSetup(over);
        dialog = shownSoon<QPrintDialog>();
        if (!dialog) return {};
        choosePdfFile(*dialog, dir.file(QStringLiteral("setup.pdf")));
        auto* group = dialog->findChild<QGroupBox*>(QStringLiteral("printerGroup"));
        if (!group) return {};
        return {group->findChild<QDoubleSpinBox*>(QStringLiteral("xOffset")),
                group->findChild<QDoubleSpinBox*>(QStringLiteral("yOffset"))};
    };
    auto press = [](QPrintDialog* dialog, QDialogButtonBox::StandardButton which) {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
        settleUntil([] { return shown<QPrintDialog>() == nullptr; });
    };

    QPrintDialog* dialog = nullptr;
    Field field = open(dialog);
    ASSERT_NE(field.x, nullptr);
    ASSERT_NE(field.y, nullptr);
    EXPECT_EQ(field.x->value(), -1.0);
    EXPECT_EQ(field.y->value(), 0.5);
    for (QDoubleSpinBox* box : {field.x, field.y}) {
        EXPECT_EQ(box->minimum(), -10.0);
        EXPECT_EQ(box->maximum(), 10.0);
        EXPECT_EQ(box->singleStep(), 0.5);
        EXPECT_TRUE(box->isVisible());
    }
    const QLabel* range = dialog->findChild<QLabel*>(QStringLiteral("offsetRange"));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->text(), QStringLiteral("от \u221210,0 до 10,0 мм, шаг 0,5"));
    EXPECT_TRUE(range->isVisible());

    // Typed, and stepped half a millimetre up.
    field.x->setFocus();
    field.x->selectAll();
    QTest::keyClicks(field.x, QStringLiteral("1.5"));
    field.y->setFocus();
    QTest::keyClick(field.y, Qt::Key_Up);
    EXPECT_EQ(field.x->value(), 1.5);
    EXPECT_EQ(field.x->text(), QStringLiteral("1,5"));
    press(dialog, QDialogButtonBox::Ok);
    EXPECT_EQ(printerOffset(kPdfFilePrinter), (PrinterOffset{1.5, 1.0}));

    field = open(dialog);
    ASSERT_NE(field.x, nullptr);
    EXPECT_EQ(field.x->value(), 1.5);
    EXPECT_EQ(field.y->value(), 1.0);
    field.y->setValue(-10.0);
    press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(printerOffset(kPdfFilePrinter), (PrinterOffset{1.5, 1.0})) << "Cancel keeps nothing";

    // Where the settings file cannot keep it, the user is told so, over the
    // window the setup was opened over, which goes on meanwhile.
    keepPrinterOffsetsIn(nullptr);
    QWidget over;
    auto* goOn = new QPushButton(QStringLiteral("Go on"), &over);  // owned by over
    int clicks = 0;
    QObject::connect(goOn, &QPushButton::clicked, [&clicks] { ++clicks; });
    over.show();
    field = open(dialog, &over);
    ASSERT_NE(field.x, nullptr);
    field.x->setValue(3.0);
    press(dialog, QDialogButtonBox::Ok);
    QMessageBox* box = shownSoon<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Printer Offset"));
    EXPECT_TRUE(box->text().contains(kPdfFilePrinter)) << box->text().toStdString();
    EXPECT_TRUE(hasDialogTitleBar(*box));
    EXPECT_EQ(box->windowHandle()->transientParent(), over.windowHandle()) << "over the window below";
    QTest::mouseClick(over.windowHandle(), Qt::LeftButton, {}, goOn->geometry().center());
    EXPECT_EQ(clicks, 1) << "the window below goes on";
    box->close();
}

// The print dialog opens wide enough to show a printer's name and the PDF
// file offered in a home folder whole; a path longer than the screen is
// wide scrolls in its field, and the dialog stays on the screen.
TEST(StandardDialogs, ThePrintDialogShowsThePrintersAndTheFilesNameWholeWithinTheScreen) {
    RussianQt russian;
    const QString home = QStringLiteral("/home/ivanova.m/");
    const QString report = QStringLiteral("Rep_input1 01.01.2012-31.12.2012.pdf");
    const struct {
        const char* printer;
        QString file;
        bool fileWhole;
    } cases[] = {
        {"HP_LaserJet_Professional_M1132_MFP", home + QStringLiteral("Print_F1_2 4567.pdf"), true},
        {"Kyocera_ECOSYS_M2040dn", home + report, true},
        {"HP_LaserJet_Professional_M1132_MFP", home + QStringLiteral("Отчёты за год/").repeated(12) + report, false},
    };
    QWidget preview;  // the window the dialog opens over
    preview.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QPrinter printer;
        QPrintDialog dialog(&printer, &preview);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange);
        dialog.findChild<QComboBox*>(QStringLiteral("printers"))->addItem(QLatin1String(c.printer));
        choosePdfFile(dialog, c.file);
        widenForNames(dialog);
        dialog.adjustSize();
        dialog.show();
        settle();
        EXPECT_EQ(printersCutShort(dialog), QStringList());
        EXPECT_EQ(fileNameShownWhole(dialog), c.fileWhole);
        EXPECT_LE(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width());
    }
}

}  // namespace
}  // namespace kv::test
