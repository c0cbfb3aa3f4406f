// Printing from the print preview through Qt's print dialog on the process's
// one printer, choosing there to write a PDF file: where the texts land, the
// choice of pages, cancelling, a failed print, the dialog's place, and one
// printout at a time on the printer.
#include "tests/support/scripted_presenter.h"
#include "platform/ini/ini_class.h"
#include "platform/report/print_job_dialog.h"
#include "platform/window/printer_setup.h"
#include "tests/report_view/preview_session.h"
#include "tests/report_view/test_pages.h"
#include "tests/support/pdf_words.h"
#include "tests/support/print_dialog_choices.h"
#include "tests/support/temp_dir.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {
namespace {

using namespace report;

// Half a millimetre either way is how far a word's box, as pdftotext reports it, may sit from the
// box its test page placed the text in, both across and down.
constexpr double kToleranceMm = 0.5;

// Each test gets a temporary folder whose report.pdf is the file printToPdf writes, and starts
// with the shared printer's page order and collation reset.
class Printing : public ::testing::Test {
protected:
    // The process's one printer keeps what earlier tests chose.
    void SetUp() override {
        QPrinter& printer = window::printer();
        // The LastPageFirst and CopiesPageByPage cases change these on the shared printer; without
        // resetting them here, a later test would get its sheets in the order an earlier test
        // chose.
        printer.setPageOrder(QPrinter::FirstPageFirst);
        printer.setCollateCopies(true);
    }

    // Presses Print in the preview and waits for the print dialog.
    QPrintDialog* askToPrint(PreviewSession& session) {
        session.press(PREVIEW_Print);
        QPrintDialog* dialog = nullptr;
        // Lets events run until a print dialog is visible, with the lambda keeping the one it
        // found. EXPECT is used because googletest's ASSERT needs a void function, so callers
        // check the result against nullptr themselves.
        EXPECT_TRUE(settleUntil([&] { return (dialog = openPrintDialog()) != nullptr; }));
        return dialog;
    }

    static void click(QPrintDialog& dialog, QDialogButtonBox::StandardButton which) {
        // The first button box in the dialog is clicked as a user would, and then events are
        // settled so whatever Ok or Cancel starts has been handled before the test looks.
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
        settle();
    }

    // Prints to the test's PDF file with what choose picks in the dialog,
    // chosen as a user does, once the printer is chosen.
    void printToPdf(QPrintDialog& dialog, const std::function<void(QPrintDialog&)>& choose = {}) {
        // The file is chosen before choose runs, so choices of pages and copies are made with the
        // PDF output already selected, in the order a user follows.
        choosePdfFile(dialog, pdf);
        if (choose) choose(dialog);
        click(dialog, QDialogButtonBox::Ok);
    }

    TempDirScope temp;
    const QString pdf = temp.file(QStringLiteral("report.pdf"));
};

// Every text of the pages printed, on its page and where its page set it.
void expectTextsWhereTheyWerePlaced(const PdfText& printed, const std::vector<int>& pages) {
    // These are ASSERTs because comparing sheet by sheet means nothing if pdftotext could not read
    // the file or the sheet count differs.
    ASSERT_TRUE(printed.read);
    ASSERT_EQ(printed.pageCount, int(pages.size()));
    // pages[sheet] is the test page expected on that sheet. For example, {2, 1, 0} means sheet 0
    // must carry the texts of page 2.
    for (std::size_t sheet = 0; sheet < pages.size(); ++sheet)
        for (const PlacedText& placed : textsOfPage(pages[sheet])) {
            SCOPED_TRACE(placed.text.toStdString());
            const PdfWord* word = printed.find(placed.text, int(sheet));
            ASSERT_NE(word, nullptr) << "on sheet " << sheet;
            // A right-aligned text is anchored at its box's right edge, so that edge is compared,
            // and other texts are compared by their left edge. The top is compared for every text.
            const double x = placed.rightAligned ? word->boxMm.right() : word->boxMm.left();
            const double expectedX = placed.rightAligned ? placed.boxMm.right() : placed.boxMm.left();
            EXPECT_NEAR(x, expectedX, kToleranceMm);
            EXPECT_NEAR(word->boxMm.top(), placed.boxMm.top(), kToleranceMm);
        }
}

TEST_F(Printing, EveryPageGoesToThePdfWithEachTextWhereItsPageSetIt) {
    // A non-ASCII title with an en dash checks that the PDF's title matches the preview's title
    // character for character.
    const QString title = QStringLiteral("Свидетельство Ф1 – лицевая сторона");
    PreviewSession session({.pageCount = 3, .title = title});
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    // The dialog has to work on the process's one printer, so that what is chosen in it, and the
    // one-at-a-time rule, apply to that printer.
    EXPECT_EQ(dialog->printer(), &window::printer());
    printToPdf(*dialog);
    ASSERT_TRUE(session.waitForEnd());
    // printed() is an optional, so comparing it with true also fails if run() has not returned.
    EXPECT_EQ(session.printed(), true);

    const PdfText printed = readPdf(pdf);
    expectTextsWhereTheyWerePlaced(printed, {0, 1, 2});
    EXPECT_EQ(printed.title, title);
}

// One parameterised case gives the number of pages, the page in view when Print is pressed, what
// to pick in the dialog, and the test page expected on each printed sheet in order.
struct PageChoice {
    const char* name;
    int pageCount;
    int pageInView;  // 0 = the first
    std::function<void(QPrintDialog&)> choose;
    std::vector<int> printed;
};

// The spin boxes count pages from 1 while test pages count from 0, so chooseRange(d, 2, 3) is
// expected to print pages {1, 2}.
void chooseRange(QPrintDialog& dialog, int from, int to) {
    dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
    dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(to);
    dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
}

void chooseCopies(QPrintDialog& dialog, int copies, bool collate) {
    dialog.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(copies);
    dialog.findChild<QCheckBox*>(QStringLiteral("collate"))->setChecked(collate);
}

// googletest calls this to print a case's name when a test fails, instead of the raw bytes of the
// struct.
void PrintTo(const PageChoice& choice, std::ostream* out) { *out << choice.name; }

// Two pages printed in two copies give 0, 1, 0, 1 when collated and 0, 0, 1, 1 page by page.
// PageInView types page 3 into the field, so the current page is 2.
const PageChoice kPageChoices[] = {
    {"Range", 4, 0, [](QPrintDialog& d) { chooseRange(d, 2, 3); }, {1, 2}},
    {"RangeOfOne", 4, 0, [](QPrintDialog& d) { chooseRange(d, 4, 4); }, {3}},
    {"PageInView", 4, 2,
     [](QPrintDialog& d) { d.findChild<QRadioButton*>(QStringLiteral("printCurrentPage"))->setChecked(true); }, {2}},
    {"LastPageFirst", 3, 0,
     [](QPrintDialog& d) { d.findChild<QCheckBox*>(QStringLiteral("reverse"))->setChecked(true); }, {2, 1, 0}},
    {"CopiesCollated", 2, 0, [](QPrintDialog& d) { chooseCopies(d, 2, true); }, {0, 1, 0, 1}},
    {"CopiesPageByPage", 2, 0, [](QPrintDialog& d) { chooseCopies(d, 2, false); }, {0, 0, 1, 1}},
};

// The fixture is parameterised over kPageChoices and keeps Printing's printer reset and temporary
// PDF.
class PrintingChosenPages : public Printing, public ::testing::WithParamInterface<PageChoice> {};

TEST_P(PrintingChosenPages, OnlyThoseArePrinted) {
    const PageChoice& choice = GetParam();
    PreviewSession session({.pageCount = choice.pageCount});
    // The page field takes numbers from 1, so pageInView + 1 is typed. This makes the page the
    // "current page" choice should print.
    session.typePage(QString::number(choice.pageInView + 1));
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    printToPdf(*dialog, choice.choose);
    ASSERT_TRUE(session.waitForEnd());
    expectTextsWhereTheyWerePlaced(readPdf(pdf), choice.printed);
}

// Each case's name becomes the test's suffix, for example
// Choices/PrintingChosenPages.OnlyThoseArePrinted/Range.
INSTANTIATE_TEST_SUITE_P(Choices, PrintingChosenPages, ::testing::ValuesIn(kPageChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, ALongPrintShowsItsProgressAndThePreviewClosesOnceDone) {
    // There are 40 pages and each takes 5 ms to paint, so the print lasts long enough for the
    // timer to see several progress messages.
    PreviewSession session({.pageCount = 40, .paintMs = 5});
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    // What the user sees whenever the program gets to draw its windows.
    std::vector<int> pagesShownDone;
    // A 1 ms timer samples the status bar whenever events run during the print and records each
    // page number it shows. open() is checked first because status() goes through the window,
    // which is gone once run() has returned.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!session.open()) return;
        static const QRegularExpression progress(QStringLiteral("^Printing page (\\d+) of 40\\.\\.\\.$"));
        const QRegularExpressionMatch match = progress.match(session.status());
        if (!match.hasMatch()) return;
        pagesShownDone.push_back(match.captured(1).toInt());
        // While a progress message shows, Close must be disabled, either by its own action or by
        // the whole toolbar.
        EXPECT_FALSE(session.enabled(PREVIEW_Close)) << "no command while it prints";
    });
    look.start(1);
    printToPdf(*dialog);
    ASSERT_TRUE(session.waitForEnd());
    look.stop();
    ASSERT_FALSE(pagesShownDone.empty());
    // The page numbers seen must never go back and must stay within 1 to 40. Not every page needs
    // to be seen.
    EXPECT_TRUE(std::is_sorted(pagesShownDone.begin(), pagesShownDone.end()));
    EXPECT_GE(pagesShownDone.front(), 1);
    EXPECT_LE(pagesShownDone.back(), 40);
    EXPECT_EQ(session.printed(), true);
    EXPECT_EQ(readPdf(pdf).pageCount, 40);
}

// The first session prints page 2 in three copies and is destroyed at the end of its block. The
// second must then offer all pages and one copy, so choices in the dialog do not carry over
// between prints.
TEST_F(Printing, TheNextPrintOffersEveryPageInOneCopyAgain) {
    {
        PreviewSession session({.pageCount = 4});
        QPrintDialog* dialog = askToPrint(session);
        ASSERT_NE(dialog, nullptr);
        printToPdf(*dialog, [](QPrintDialog& d) {
            chooseRange(d, 2, 2);
            chooseCopies(d, 3, true);
        });
        ASSERT_TRUE(session.waitForEnd());
    }
    ASSERT_TRUE(QFile::remove(pdf));  // else the dialog asks whether to overwrite it
    PreviewSession session({.pageCount = 4});
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>(QStringLiteral("printAll"))->isChecked());
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->value(), 1);
    printToPdf(*dialog);
    ASSERT_TRUE(session.waitForEnd());
    expectTextsWhereTheyWerePlaced(readPdf(pdf), {0, 1, 2, 3});
}

// Cancelling must leave the preview open with Print enabled and write no file. Only after the
// window is closed does run() answer false.
TEST_F(Printing, CancellingTheDialogLeavesThePreviewOpenAndPrintsNothing) {
    PreviewSession session;
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    click(*dialog, QDialogButtonBox::Cancel);
    EXPECT_TRUE(session.open());
    EXPECT_TRUE(session.enabled(PREVIEW_Print));
    EXPECT_FALSE(QFile::exists(pdf));
    session.closeWindow();
    EXPECT_EQ(session.printed(), false);
}

TEST_F(Printing, APrintThatFailsIsToldAndThePreviewStays) {
    // boxes records the message boxes the program presents while it lives, so the failure message
    // can be checked instead of being shown to no one.
    errors::ScriptedPresenter boxes;
    // The folder "gone" is never made in the temporary folder, so the PDF cannot be written there.
    const QString unwritable = temp.file(QStringLiteral("gone/report.pdf"));
    PreviewSession session;
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    choosePdfFile(*dialog, unwritable);
    dialog->accept();  // the file's folder vanishes after the dialog has checked it
    settle();
    // A failed print must give exactly one message box, titled Report Preview and naming the file.
    // The status bar must be cleared and the preview must stay open.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Report Preview"));
    EXPECT_TRUE(boxes.shown()[0].text.contains(unwritable));
    EXPECT_TRUE(session.open());
    EXPECT_TRUE(session.status().isEmpty());
    session.closeWindow();
    EXPECT_EQ(session.printed(), false);
}

// A PDF from a first report sets the folder. Each later report is then offered its fileName, or
// its title when fileName is empty, with .pdf added and "/" turned into "_" (for example "Opis
// 12/7" becomes "Opis 12_7.pdf"). The cases that clear the printer's output file name show that
// the folder must survive a print on a printer.
TEST_F(Printing, ThePrintDialogOffersEachReportAFileOfItsOwnInTheFolderLastPrintedTo) {
    const QString folder = temp.file(QStringLiteral("printed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        PreviewSession front({.pageCount = 1, .title = QStringLiteral("Print_F1_1"),
                              .fileName = QStringLiteral("Print_F1_1 4567")});
        QPrintDialog* dialog = askToPrint(front);
        ASSERT_NE(dialog, nullptr);
        choosePdfFile(*dialog, folder + QStringLiteral("/front.pdf"));
        click(*dialog, QDialogButtonBox::Ok);
        ASSERT_TRUE(front.waitForEnd());
    }
    const struct {
        const char* title;
        const char* fileName;
        bool printedOnAPrinterSince;  // which leaves the printer without a file
        const char* offered;
    } cases[] = {
        {"Print_F1_2", "Print_F1_2 4567", false, "Print_F1_2 4567.pdf"},
        {"anim Report", "Opis1 20", false, "Opis1 20.pdf"},
        {"Rep_input1", "", true, "Rep_input1.pdf"},
        {"anim Report", "Opis 12/7", true, "Opis 12_7.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        if (c.printedOnAPrinterSince) window::printer().setOutputFileName(QString());
        PreviewSession session(
            {.pageCount = 1, .title = QLatin1String(c.title), .fileName = QLatin1String(c.fileName)});
        QPrintDialog* dialog = askToPrint(session);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(pdfFileShown(*dialog), QDir(folder).filePath(QLatin1String(c.offered)));
        // Cancelling prints nothing, so the folder last printed to stays the one the first report
        // used for every case.
        click(*dialog, QDialogButtonBox::Cancel);
    }
}

// Answers the next message box with button once it shows; what it asked.
std::shared_ptr<QString> answerNextMessageBox(QMessageBox::StandardButton button) {
    // asked is shared by the caller and the timer's lambda, so the caller can read the question
    // after the box has been answered. The timer has no parent and polls every 10 ms for any
    // visible message box.
    auto asked = std::make_shared<QString>();
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, watch, [watch, asked, button] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                *asked = box->text();
                // The watch answers only one box: it is deleted once control returns to the event
                // loop, so a later question is not answered by it.
                watch->deleteLater();
                QTest::mouseClick(box->button(button), Qt::LeftButton);
                return;
            }
    });
    // The watch is started before Ok is clicked, so that it is already polling when the question
    // appears during that click.
    watch->start(10);
    return asked;
}

// The page count tells the two prints apart. The first writes one page, and the second has two
// pages. Answering No must leave the one-page file and keep the dialog open, and answering Yes
// must replace it.
TEST_F(Printing, AFileIsReplacedOnlyOnceTheUserSaysYes) {
    const QString file = temp.file(QStringLiteral("Print_F1_1 4567.pdf"));
    const PreviewOptions front{.pageCount = 1, .title = QStringLiteral("Print_F1_1"),
                               .fileName = QStringLiteral("Print_F1_1 4567")};
    {
        PreviewSession first(front);
        QPrintDialog* dialog = askToPrint(first);
        ASSERT_NE(dialog, nullptr);
        choosePdfFile(*dialog, file);
        click(*dialog, QDialogButtonBox::Ok);
        ASSERT_TRUE(first.waitForEnd());
    }
    ASSERT_EQ(readPdf(file).pageCount, 1);

    PreviewOptions again = front;
    again.pageCount = 2;
    PreviewSession second(again);
    QPrintDialog* dialog = askToPrint(second);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(pdfFileShown(*dialog), file);
    choosePdfFile(*dialog, file);
    std::shared_ptr<QString> asked = answerNextMessageBox(QMessageBox::No);
    click(*dialog, QDialogButtonBox::Ok);
    EXPECT_TRUE(asked->contains(file)) << asked->toStdString();
    EXPECT_EQ(openPrintDialog(), dialog) << "the dialog stays for another name";
    EXPECT_EQ(readPdf(file).pageCount, 1);

    asked = answerNextMessageBox(QMessageBox::Yes);
    click(*dialog, QDialogButtonBox::Ok);
    // For the Yes answer it is enough that a question was asked at all. Its text was already
    // checked with No.
    EXPECT_FALSE(asked->isEmpty());
    ASSERT_TRUE(second.waitForEnd());
    EXPECT_EQ(readPdf(file).pageCount, 2);
}

// A symbolic link at the chosen name is replaced by the PDF, never followed:
// where it points, to a file or to nothing, is left as it was, and nothing
// but the PDF is left in the folder.
TEST_F(Printing, ALinkAtTheChosenNameIsReplacedAndWhatItPointsToIsLeftAsItWas) {
    // A link at report.pdf points into another folder, once at a file that does not exist and once
    // at one holding "kept".
    const QString folder = temp.file(QStringLiteral("printed"));
    const QString elsewhere = temp.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
    const QString file = folder + QStringLiteral("/report.pdf");
    const struct {
        const char* pointsTo;
        bool isThere;
    } cases[] = {{"nothing.pdf", false}, {"kept.pdf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointsTo);
        const QString target = QDir(elsewhere).filePath(QLatin1String(c.pointsTo));
        if (c.isThere) {
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        // Any earlier result is removed first, because QFile::link returns false when a file
        // already has the new name.
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(target, file));

        PreviewSession session({.pageCount = 2});
        QPrintDialog* dialog = askToPrint(session);
        ASSERT_NE(dialog, nullptr);
        choosePdfFile(*dialog, file);
        // Qt's dialog asks before it replaces a file, and only then.
        const std::shared_ptr<QString> asked =
            c.isThere ? answerNextMessageBox(QMessageBox::Yes) : std::make_shared<QString>();
        click(*dialog, QDialogButtonBox::Ok);
        ASSERT_TRUE(session.waitForEnd());
        EXPECT_EQ(asked->isEmpty(), !c.isThere);

        EXPECT_FALSE(QFileInfo(file).isSymLink());
        EXPECT_EQ(readPdf(file).pageCount, 2);
        QFile pointedTo(target);
        // The file the link pointed to must still hold "kept", or must still not exist.
        EXPECT_EQ(pointedTo.open(QIODevice::ReadOnly) ? pointedTo.readAll() : QByteArray("(none)"),
                  c.isThere ? QByteArray("kept") : QByteArray("(none)"));
        // Hidden entries are listed too, so that a leftover link or temporary file beside the PDF
        // also fails the test.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("report.pdf")});
    }
}

// Where the user leaves the dialog is stored in the ini under kAskPagesSection as XPos and YPos,
// and no Width is stored. The same session's next print dialog must open at that place.
TEST_F(Printing, ThePrintDialogReopensWhereTheUserLeftIt) {
    ini::INICLASS ini;
    ini.INIT(QStringLiteral("Kvendar.INI"));
    PreviewSession session({.ini = &ini});
    QPrintDialog* dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    dialog->move(120, 90);
    click(*dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(ini.fetch(kAskPagesSection, QStringLiteral("XPos")), QStringLiteral("120"));
    EXPECT_EQ(ini.fetch(kAskPagesSection, QStringLiteral("YPos")), QStringLiteral("90"));
    EXPECT_FALSE(ini.fetch(kAskPagesSection, QStringLiteral("Width")).has_value());

    dialog = askToPrint(session);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pos(), QPoint(120, 90));
    click(*dialog, QDialogButtonBox::Cancel);
}

// While the first report's dialog is open, pressing Print in the second shows a waiting message,
// disables its Print, and opens no second dialog. Once the first print ends, the second's dialog
// opens without another press and the status clears.
TEST_F(Printing, OneReportAtATimeUsesThePrinter) {
    PreviewSession first;
    PreviewSession second;
    QPrintDialog* firstDialog = askToPrint(first);
    ASSERT_NE(firstDialog, nullptr);
    second.press(PREVIEW_Print);
    EXPECT_EQ(second.status(), QStringLiteral("Waiting for another report to finish printing..."));
    EXPECT_FALSE(second.enabled(PREVIEW_Print));
    EXPECT_EQ(openPrintDialog(), firstDialog);

    printToPdf(*firstDialog);
    ASSERT_TRUE(first.waitForEnd());
    QPrintDialog* secondDialog = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (secondDialog = openPrintDialog()) != nullptr; }));
    EXPECT_TRUE(second.status().isEmpty());
    click(*secondDialog, QDialogButtonBox::Cancel);
    EXPECT_TRUE(second.open());
    EXPECT_EQ(first.printed(), true);
}

}  // namespace
}  // namespace kv::test
