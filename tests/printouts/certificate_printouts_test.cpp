// The certificate printouts as an officer meets them: a print button of the
// editor opens the progress window, then the print preview of the stored
// certificate, printed onto the blank from there; Cancel, "No Records", two
// printouts at once beside a usable editor, the progress window's place,
// the inputs taken when a run starts, and a table that cannot be opened.
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "data/table_layouts.h"
#include "platform/report/preview_canvas.h"
#include "platform/report/report_layout.h"
#include "platform/threads/procedures.h"
#include "platform/window/properties.h"
#include "print/certificate_printouts.h"
#include "register/update_forma1_controls.h"
#include "tests/form/job_thread.h"
#include "tests/report_view/report_windows.h"
#include "tests/support/longest_value.h"
#include "tests/support/pdf_words.h"
#include "tests/support/word_overlaps.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/update_forma1/editor_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <algorithm>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;
namespace control = forma1_controls;

// The progress window's controls.
constexpr int kBar = 1;
constexpr int kPercentText = 3;
constexpr int kCancel = 4;

// A printout started in this test, as its thread ran it.
struct StartedPrintout {
    QString name;
    int thread = 0;
    // Stays empty while the run is still inside the printout, which is how ended() tells that the
    // wrapper has returned.
    std::optional<int> response;  // GLOBALRESPONSE once it has returned
};
// A deque leaves the references that print() hands out valid when later runs push_back, so a test
// can keep one printout's entry while a second one starts.
std::deque<StartedPrintout> started;  // keeps each in its place as more start

// The real printouts under their names, each noting its thread and answer.
void registerPrintouts() {
    // Clearing here drops the previous test's runs, so back() and the indexes refer only to this
    // test's printouts.
    started.clear();
    // Each wrapper copies the name and the function pointer into its lambda, so the wrappers still
    // work after this local array is gone.
    const std::pair<const char*, void (*)(qint64)> printouts[] = {
        {"Print_F1_1", &Print_F1_1}, {"Print_F1_2", &Print_F1_2}, {"Print_F1_3", &Print_F1_3}};
    for (const auto& [name, printout] : printouts)
        threads::registerProcedure(QLatin1String(name), [name, printout](qint64 number) {
            // The index is taken before push_back and used afterwards instead of back(), because
            // another printout may append its own entry while this one runs.
            const std::size_t index = started.size();
            started.push_back({QLatin1String(name), threads::currentThread().number(), std::nullopt});
            printout(number);
            // Set on the printout's own thread once the printout has returned; ended() waits for
            // this.
            started[index].response = GLOBALRESPONSE();
        });
}

// Looks up the progress window by the printout's name on its thread; the tests check for null
// before using it.
Window* progressOf(const StartedPrintout& printout) { return windowOn(printout.thread, printout.name); }
// Null until the preview opens; the tests wait for it with settleUntil.
Window* previewOf(const StartedPrintout& printout) { return previewOn(printout.thread); }

class CertificatePrintouts : public EditorTest {
protected:
    void SetUp() override {
        registerPrintouts();
        // Set before any printout starts; one test changes these texts during a run and expects
        // the printed pages to keep the values from the start.
        Z5.setText(QStringLiteral("Главный государственный ветеринарный инспектор"));
        Z6.setText(QStringLiteral("Ясногорского района"));
    }
    // Leaves every preview still open or yet to open, as the user would.
    void TearDown() override {
        // Closing each preview lets its thread return; the loop repeats until every started thread
        // has ended, so no run is left over for the next SetUp to clear.
        EXPECT_TRUE(settleUntil([] {
            bool allEnded = true;
            for (const StartedPrintout& printout : started) {
                if (Window* preview = previewOf(printout)) preview->placementWidget()->close();
                // allEnded stays true only if every thread, checked one by one, has ended.
                allEnded = allEnded && threadEnded(printout.thread);
            }
            return allEnded;
        }));
    }

    // A certificate stored under number, its recipient and issuer naming it.
    store::Position store(qint64 number, const QString& name) {
        RecordBuffer certificate = fullCertificate(number, kSampleStatus, int(number));
        // Both fields carry the name, so a printed page can be told apart from another certificate
        // of the same number by searching for that word.
        certificate.setText("FRM:F1", name);
        certificate.setText("FRM:F49", name);
        // Returns the store position, so a test can open exactly this record in the editor.
        return add(certificate);
    }

    // Presses a print button of the editor; answers the printout it started.
    const StartedPrintout& print(Window& editorWindow, int button) {
        // Counting before and after the click checks that the button started exactly one
        // registered printout.
        const std::size_t before = started.size();
        click(editorWindow, button);
        EXPECT_EQ(started.size(), before + 1);
        // The reference stays valid across later starts because started is only appended to within
        // a test.
        return started.back();
    }

    static bool ended(const StartedPrintout& printout) {
        // True once the wrapper has stored the response; settleUntil keeps processing events until
        // then or until its limit runs out.
        return settleUntil([&] { return printout.response.has_value(); });
    }
};

TEST_F(CertificatePrintouts, EachPrintButtonShowsItsProgressThenThePreviewOfTheStoredCertificate) {
    Window& editorWindow = *open(REQUEST_Change, store(777, QStringLiteral("Заречье")));
    // The three buttons run in turn on the same editor, which must still be the open editor
    // afterwards.
    for (const int button : {control::BUTTON4, control::BUTTON4_2, control::BUTTON4_3}) {
        const StartedPrintout& printout = print(editorWindow, button);
        SCOPED_TRACE(printout.name.toStdString());
        // The progress window is inspected right after the click, before the preview takes its
        // place.
        Window* progress = progressOf(printout);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->propText(0, PROP_Text), QStringLiteral("Report forma1"));
        // The bar stands at 50 and the text shows the same figure, while the bar's own text stays
        // hidden.
        EXPECT_EQ(progress->propText(kPercentText, PROP_Text), QStringLiteral("50% Complete"));
        EXPECT_EQ(progress->prop(kBar, PROP_Progress), 50);
        EXPECT_FALSE(qobject_cast<QProgressBar*>(progress->widget(kBar))->isTextVisible())
            << "the percentage shows once, in its text";
        EXPECT_EQ(progress->propText(kCancel, PROP_Tip), QStringLiteral("Cancel Report"));

        ASSERT_TRUE(settleUntil([&] { return previewOf(printout) != nullptr; }));
        Window& preview = *previewOf(printout);
        EXPECT_EQ(pagesOf(preview).pageCount(), 1);
        EXPECT_DOUBLE_EQ(pagesOf(preview).zoomFactor(), 1.0) << "one page at its real size";
        EXPECT_TRUE(preview.placementWidget()->isMaximized());
        // Once the preview shows, the progress window is hidden, not closed.
        EXPECT_TRUE(progress->placementWidget()->isHidden());

        // Closing the preview without printing still counts as completed.
        closeBox(preview);
        ASSERT_TRUE(ended(printout));
        EXPECT_EQ(printout.response, RESPONSE_Completed) << "left without printing";
    }
    EXPECT_EQ(openWindowOf(QStringLiteral("UpdateForma_1")), &editorWindow);
}

TEST_F(CertificatePrintouts, TwoCertificatesOfTheNumberPrintInKeyOrderWithTheSignatureLinesOfTheStart) {
    const QString pdf = dir.file(QStringLiteral("back.pdf"));
    // Two records share number 777 with 778 stored between them; the run is expected to print both
    // 777 certificates, one per page in key order, and to leave 778 out.
    const store::Position first = store(777, QStringLiteral("Первый"));
    store(778, QStringLiteral("Другой"));
    store(777, QStringLiteral("Второй"));
    Window& editorWindow = *open(REQUEST_Change, first);
    const StartedPrintout& printout = print(editorWindow, control::BUTTON4_2);
    // The first page is laid out as the window opens, the second later.
    Z5.setText(QStringLiteral("Заместитель"));
    Z6.setText(QStringLiteral("Сидоров"));

    ASSERT_TRUE(settleUntil([&] { return previewOf(printout) != nullptr; }));
    Window& preview = *previewOf(printout);
    EXPECT_EQ(pagesOf(preview).pageCount(), 2);
    // The dialog offers a file named after the printout and the certificate number.
    ASSERT_EQ(QFileInfo(printFromPreview(preview, pdf)).fileName(), QStringLiteral("Print_F1_2 777.pdf"));
    ASSERT_TRUE(ended(printout));
    EXPECT_EQ(printout.response, RESPONSE_Completed);

    const PdfText printed = readPdf(pdf);
    ASSERT_EQ(printed.pageCount, 2);
    const struct {
        const char* word;
        int page;
        double right, top;  // mm: the issuer's lines end at the right edge of their boxes
    } expected[] = {
        {"Первый", 0, 190, 249}, {"Второй", 1, 190, 249},
        {"инспектор", 0, 189, 253}, {"инспектор", 1, 189, 253},
        {"района", 0, 189, 257}, {"района", 1, 189, 257},
    };
    // Right edges are held to half a millimetre and tops to two, since a word's top moves with the
    // size it is drawn at.
    for (const auto& e : expected) {
        const PdfWord* word = printed.find(QString::fromUtf8(e.word), e.page);
        ASSERT_NE(word, nullptr) << e.word << " on page " << e.page;
        EXPECT_NEAR(word->boxMm.right(), e.right, 0.5) << e.word;
        EXPECT_NEAR(word->boxMm.top(), e.top, 2.0) << e.word;
    }
    // The 778 certificate must not print, and the text set after the start must not reach the
    // second page.
    EXPECT_EQ(printed.find(QStringLiteral("Другой"), 0), nullptr);
    EXPECT_EQ(printed.find(QStringLiteral("Сидоров"), 1), nullptr);
    EXPECT_EQ(printed.title, QStringLiteral("Print_F1_2"));
}

TEST_F(CertificatePrintouts, EachPrintoutOffersAPdfFileOfItsOwnBesideTheOnePrintedBefore) {
    Window& editorWindow = *open(REQUEST_Change, store(4567, QStringLiteral("Заречье")));
    const QString front = dir.file(QStringLiteral("front.pdf"));
    const StartedPrintout& first = print(editorWindow, control::BUTTON4);
    ASSERT_TRUE(settleUntil([&] { return previewOf(first) != nullptr; }));
    // printFromPreview returns the path it wrote, and an empty string if nothing was written.
    EXPECT_FALSE(printFromPreview(*previewOf(first), front).isEmpty());
    ASSERT_TRUE(ended(first));

    // Each back side is expected to offer its own name with the same number, in the folder where
    // the front side was printed.
    const std::pair<int, const char*> backs[] = {{control::BUTTON4_2, "Print_F1_2 4567.pdf"},
                                                 {control::BUTTON4_3, "Print_F1_3 4567.pdf"}};
    for (const auto& [button, offered] : backs) {
        const StartedPrintout& printout = print(editorWindow, button);
        ASSERT_TRUE(settleUntil([&] { return previewOf(printout) != nullptr; }));
        const QString file = dir.file(QLatin1String(offered));
        EXPECT_EQ(printFromPreview(*previewOf(printout), file), file) << "in the folder of the front side";
        ASSERT_TRUE(ended(printout));
        // Each file's title is the name of the printout that wrote it.
        EXPECT_EQ(readPdf(file).title, printout.name);
    }
    EXPECT_EQ(readPdf(front).title, QStringLiteral("Print_F1_1")) << "the front side's file stays as it was";
}

TEST_F(CertificatePrintouts, TheLongestValuesTypedReachThePdfWholeInsideTheirBoxesThroughThePrintDialog) {
    RecordBuffer certificate = fullCertificate(4567, kSampleStatus, 4567);
    Window& typing = *open(REQUEST_Change, add(certificate));
    // Both values are typed through the editor's entries instead of being stored directly, so they
    // reach the printout the way an officer's input does.
    typeIn(typing, entryOf(typing, QStringLiteral("FRM:F4")), QStringLiteral("МОЛОДНЯКА КРУПНОГО РОГАТОГО"));
    typeIn(typing, entryOf(typing, QStringLiteral("FRM:F49")), QStringLiteral("главный государственный ветеринарный вр"));
    // Saving with OK and waiting for the close puts the typed values into the store before the
    // record is opened again.
    click(typing, control::OK);
    ASSERT_TRUE(closed());

    // The only stored row is reopened, so the printouts read the saved record.
    Window& editorWindow = *open(REQUEST_Change, storedRows().at(0).position);
    const struct {
        int button;
        const char* file;
        const char* first;  // the value's first word, at its box's left edge
        const char* last;   // and its last, at the right edge
        QRectF box;         // mm
    } printouts[] = {
        {control::BUTTON4, "front.pdf", "МОЛОДНЯКА", "РОГАТОГО", {132, 90, 56, 5}},
        {control::BUTTON4_3, "counterfoil.pdf", "главный", "вр", {125, 251, 64, 5}},
    };
    // The box {132, 90, 56, 5} runs from 132 to 188 mm, so the last word must end within 0.5 mm of
    // 188; the counterfoil's box ends at 125 + 64 = 189 mm.
    for (const auto& p : printouts) {
        const StartedPrintout& printout = print(editorWindow, p.button);
        ASSERT_TRUE(settleUntil([&] { return previewOf(printout) != nullptr; }));
        const QString pdf = dir.file(QLatin1String(p.file));
        ASSERT_FALSE(printFromPreview(*previewOf(printout), pdf).isEmpty());
        ASSERT_TRUE(ended(printout));
        const PdfText printed = readPdf(pdf);
        ASSERT_TRUE(printed.read) << p.file;
        const PdfWord* first = printed.find(QString::fromUtf8(p.first), 0);
        const PdfWord* last = printed.find(QString::fromUtf8(p.last), 0);
        ASSERT_TRUE(first && last) << p.file << ": the value whole, \"" << p.first << "\" to \"" << p.last << "\"";
        EXPECT_NEAR(first->boxMm.left(), p.box.left(), 0.5) << p.first;
        EXPECT_NEAR(last->boxMm.right(), p.box.right(), 0.5) << p.last << " ends inside the box";
        // Both words must stand on the box's line, within 2 mm of its top.
        for (const PdfWord* word : {first, last}) EXPECT_NEAR(word->boxMm.top(), p.box.top(), 2.0) << p.file;
    }
}

// Words whose tops lie this close stand on one line of the blank: a value
// drawn smaller keeps its baseline, and so its top comes a little lower.
constexpr double kSameLineMm = 1.2;

// Checks that every value of a printout's layout stands whole on its line
// of the blank: the words from where it starts to where the next value on
// its line starts read as the value, in order, the first at the control's
// place. valueOf gives the value a use variable prints.
void expectEveryValueWholeFromItsPlace(const std::vector<PdfWord>& words, const report::ReportLayout& layout,
                                       const std::function<QString(const QString& use)>& valueOf) {
    // Only the controls of detail(1) are checked, and the pointer is used without a null check, so
    // the layout must have that band.
    const report::ReportBand& band = *layout.detail(1);
    for (const report::ReportControl& c : band.controls) {
        // Controls with a negative slot print no value and are skipped, both here and as
        // neighbours below.
        if (c.slot < 0) continue;
        const std::string where = QStringLiteral("%1, control %2 (%3)").arg(layout.title).arg(c.number).arg(c.use).toStdString();
        // Starting at 210 mm means a value with no later neighbour on its line takes every word up
        // to 210 mm.
        double next = 210;
        // next becomes the smallest x of a value control further right on the same line; for
        // example, controls at x 20 and 90 on y 50 give the first one a limit of 90.
        for (const report::ReportControl& other : band.controls)
            if (other.slot >= 0 && other.at.x > c.at.x && std::abs(other.at.y - c.at.y) <= kSameLineMm)
                next = std::min(next, other.at.x);
        constexpr double kToleranceMm = 0.5;
        std::vector<PdfWord> line;
        // A word belongs to this value when its top is on the line and its left edge lies from
        // half a millimetre before the control's x to half a millimetre before the next value's x.
        std::copy_if(words.begin(), words.end(), std::back_inserter(line), [&](const PdfWord& word) {
            return std::abs(word.boxMm.top() - c.at.y) <= kSameLineMm && word.boxMm.left() > c.at.x - kToleranceMm &&
                   word.boxMm.left() < next - kToleranceMm;
        });
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.boxMm.left() < b.boxMm.left(); });
        QString letters;
        for (const PdfWord& word : line) letters += word.text;
        // Words are joined without spaces and compared with the value minus its spaces, so only
        // the letters and their order count, not where the PDF split the words; an empty value
        // must give no words.
        EXPECT_EQ(letters, valueOf(c.use).remove(u' ')) << where << ": whole and in order";
        // With no words there is no first word to place, so the position check is skipped.
        if (line.empty()) continue;
        // A left-aligned value starts after its indent; any other alignment is expected to start
        // at the control's x.
        const double start = c.at.x + (c.align == report::Align::Left ? c.indent : 0);
        EXPECT_NEAR(line.front().boxMm.left(), start, kToleranceMm) << where << ": starts at its place";
    }
}

TEST_F(CertificatePrintouts, TheWidestValuesPrintWholeApartAndInsideThePrintableSheetOnEverySide) {
    const RecordBuffer certificate = widestCertificate(4567);
    // Both texts come from longestValue with kWideCapitals, so the overlap, edge and wholeness
    // checks below cover them as well.
    Z5.setText(longestValue(kWideCapitals, 48));
    Z6.setText(longestValue(kWideCapitals, 48));
    // Gives each value as it should read on paper: Z5 and Z6 as set, decimal fields as
    // QString::number of the stored number, and text fields trimmed.
    const auto valueOf = [&](const QString& use) {
        if (use == QLatin1String("Z5")) return Z5.text();
        if (use == QLatin1String("Z6")) return Z6.text();
        if (certificate.layout().field(use)->kind == FieldKind::Decimal) return QString::number(certificate.number(use));
        return certificate.text(use).trimmed();
    };
    Window& editorWindow = *open(REQUEST_Change, add(certificate));
    for (const int button : {control::BUTTON4, control::BUTTON4_2, control::BUTTON4_3}) {
        const StartedPrintout& printout = print(editorWindow, button);
        SCOPED_TRACE(printout.name.toStdString());
        ASSERT_TRUE(settleUntil([&] { return previewOf(printout) != nullptr; }));
        const QString pdf = dir.file(printout.name + QStringLiteral(".pdf"));
        ASSERT_FALSE(printFromPreview(*previewOf(printout), pdf).isEmpty());
        ASSERT_TRUE(ended(printout));
        const PdfText printed = readPdf(pdf);
        ASSERT_EQ(printed.pageCount, 1);
        // Each sheet is checked three ways: no two words overlap, no word passes 200 mm, and each
        // value stands whole from its place.
        const std::vector<WordOverlap> overlaps = overlappingWords(printed.words);
        EXPECT_TRUE(overlaps.empty()) << "words printed over others:" << described(overlaps);
        const std::vector<PdfWord> past = wordsPast(printed.words, 200);
        EXPECT_TRUE(past.empty()) << "words past the printable edge at 200 mm:" << described(past);
        // The layout is loaded under the printout's name, the same name the run was registered
        // under.
        expectEveryValueWholeFromItsPlace(printed.words, report::loadReportLayout(printout.name), valueOf);
    }
}

TEST_F(CertificatePrintouts, CancelEndsThePrintoutWithoutAPreview) {
    Window& editorWindow = *open(REQUEST_Change, store(777, QStringLiteral("Заречье")));
    const StartedPrintout& printout = print(editorWindow, control::BUTTON4);
    Window* progress = progressOf(printout);
    ASSERT_NE(progress, nullptr);
    // Cancel ends the run before any preview appears.
    click(*progress, kCancel);
    ASSERT_TRUE(ended(printout)) << "no preview holds the thread";
    EXPECT_EQ(printout.response, RESPONSE_Cancelled);

    // A timer event already waiting behind the press reads no further.
    const StartedPrintout& again = print(editorWindow, control::BUTTON4);
    ASSERT_NE(progressOf(again), nullptr);
    // Cancel is posted first and a timer event after it, so the timer arrives after the cancel;
    // the run must still end as cancelled.
    progressOf(again)->post(EVENT_Accepted, kCancel, 0);
    progressOf(again)->post(EVENT_Timer, 0, 0);
    ASSERT_TRUE(ended(again));
    EXPECT_EQ(again.response, RESPONSE_Cancelled);
    // Neither cancel raises a message box.
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(CertificatePrintouts, NothingStoredUnderTheNumberSaysNoRecords) {
    const store::Position position = store(777, QStringLiteral("Заречье"));
    Window& editorWindow = *open(REQUEST_Change, position);
    JobThread station;  // another station deletes the certificate meanwhile
    // The deletion runs on a job thread with its own tables, so the editor still shows the record
    // that is now gone.
    station.run([&] {
        ThreadTables& tables = threadTables();
        tables.RELATE_FORMA1->OPEN();
        ASSERT_EQ(tables.ACCESS_FORMA1->fetchPosition(position), store::Outcome::Done);
        EXPECT_EQ(tables.RELATE_FORMA1->DELETE(false), store::Outcome::Done);
        tables.RELATE_FORMA1->CLOSE();
    });
    // The printout finds nothing under the number and ends cancelled, without a preview.
    const StartedPrintout& gone = print(editorWindow, control::BUTTON4);
    ASSERT_TRUE(ended(gone));
    EXPECT_EQ(gone.response, RESPONSE_Cancelled);
    click(editorWindow, control::CANCEL);
    ASSERT_TRUE(closed());

    // A new, unsaved certificate has nothing stored either, so the counterfoil printout takes the
    // same path.
    Window& fresh = *open(REQUEST_Insert);
    const StartedPrintout& unsaved = print(fresh, control::BUTTON4_3);
    ASSERT_TRUE(ended(unsaved));
    EXPECT_EQ(unsaved.response, RESPONSE_Cancelled);

    // Exactly two boxes, one for each run, and both are the same No Records information message.
    ASSERT_EQ(presenter.shown().size(), 2u);
    for (const errors::MessageBoxSpec& box : presenter.shown()) {
        EXPECT_EQ(wordsOf(box), (BoxWords{"No Records", "There are no records available to process.",
                                          errors::BUTTON_OK, errors::BUTTON_OK}));
        EXPECT_EQ(box.icon, errors::MessageIcon::Information);
    }
}

TEST_F(CertificatePrintouts, TwoPrintoutsAtOnceEachShowTheirOwnPreviewWhileTheEditorGoesOn) {
    Window& editorWindow = *open(REQUEST_Change, store(777, QStringLiteral("Заречье")));
    const StartedPrintout& front = print(editorWindow, control::BUTTON4);
    const StartedPrintout& back = print(editorWindow, control::BUTTON4_2);
    // Both previews are open at the same time, each on its own thread.
    ASSERT_TRUE(settleUntil([&] { return previewOf(front) && previewOf(back); }));
    EXPECT_NE(front.thread, back.thread);

    // With both previews open, the editor still takes focus and typing; moving the focus to F3
    // puts the typed F2 value into the record.
    activate(editorWindow);
    typeIn(editorWindow, entryOf(editorWindow, QStringLiteral("FRM:F2")), QStringLiteral("ООО Рассвет"));
    focusOn(editorWindow, entryOf(editorWindow, QStringLiteral("FRM:F3")));
    EXPECT_EQ(recordNow().text(QStringLiteral("FRM:F2")), QStringLiteral("ООО Рассвет"));

    // Each preview is closed in turn, and both runs end as completed.
    for (const StartedPrintout* printout : {&front, &back}) {
        closeBox(*previewOf(*printout));
        ASSERT_TRUE(ended(*printout));
        EXPECT_EQ(printout->response, RESPONSE_Completed);
    }
}

TEST_F(CertificatePrintouts, TheProgressWindowReopensWhereItWasLeft) {
    Window& editorWindow = *open(REQUEST_Change, store(777, QStringLiteral("Заречье")));
    const StartedPrintout& first = print(editorWindow, control::BUTTON4_3);
    Window& progress = *progressOf(first);
    const QPoint place(137, 211);
    // The window is moved before Cancel, so the place saved when it closes is this point.
    progress.placementWidget()->move(place);
    click(progress, kCancel);
    ASSERT_TRUE(ended(first));
    // The place is kept under the printout's name, with both x and y stored.
    const ini::WindowPlacement kept = INIMGR().FETCH(QStringLiteral("Print_F1_3"));
    EXPECT_EQ(std::pair(kept.x, kept.y), std::pair(std::optional(place.x()), std::optional(place.y())));

    const StartedPrintout& again = print(editorWindow, control::BUTTON4_3);
    ASSERT_NE(progressOf(again), nullptr);
    // The next run of the same printout opens its progress window at the kept point.
    EXPECT_EQ(progressOf(again)->placementWidget()->pos(), place);
}

TEST_F(CertificatePrintouts, ATableThatCannotBeOpenedEndsWithTheFileManagersMessageAndNoPreview) {
    QFile file(dir.file(QStringLiteral("FORMA1.sqlite")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' replace the table file with content that cannot be opened as a table.
    file.write(QByteArray(4096, 'x'));
    file.close();
    // The procedure is started directly by name with no editor open, and the wrapper still records
    // it as the only run.
    threads::startProcedure(QStringLiteral("Print_F1_1"), 25000, 777);
    ASSERT_EQ(started.size(), 1u);
    ASSERT_TRUE(ended(started[0]));
    EXPECT_EQ(started[0].response, RESPONSE_Cancelled);
    ASSERT_EQ(presenter.shown().size(), 1u);
    // The message comes from the file manager, not from the No Records path.
    EXPECT_NE(presenter.shown()[0].title, QStringLiteral("No Records"));
    EXPECT_TRUE(presenter.shown()[0].text.startsWith(QLatin1String("File forma1 could not be opened.")))
        << presenter.shown()[0].text.toStdString();
}

}  // namespace
}  // namespace kv::test
