// The animal lists as an officer prints them from the register: a print
// button opens the progress window on the register's thread, then the print
// preview of the highlighted certificate's animals, printed from there; the
// register waits meanwhile and goes on afterwards; Cancel; "No Records" for
// a certificate without animals; and another register moving its highlight
// while a list runs.
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/report/preview_canvas.h"
#include "platform/text/day_number.h"
#include "platform/threads/procedures.h"
#include "platform/window/properties.h"
#include "platform/window/window_manager.h"
#include "print/animal_lists.h"
#include "tests/form/form_driver.h"
#include "tests/register/register_session.h"
#include "tests/report_view/report_windows.h"
#include "tests/support/pdf_words.h"
#include "tests/window/shown_box.h"
#include "tests/window/stacking_log.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;

constexpr int kPercentText = 3, kCancel = 4;  // of the progress window

qint32 day(int year, int month, int dayOfMonth) { return *text::dayNumberOf(year, month, dayOfMonth); }

const Certificate kTen{10, day(2011, 3, 5), "Главный ветврач", "Петров П.П."};
const Certificate kTwenty{20, day(2011, 3, 15), "Ветфельдшер", "Сидоров С.С."};
const Certificate kThirty{30, day(2011, 3, 25), "Ветврач", "Кузнецова А.А."};

// The list a print button called last, and its answer once it returned.
struct ListCall {
    QString procedure;
    std::optional<int> response;
};
std::vector<ListCall> calls;

// The real lists under their names, each noting its answer.
void registerLists() {
    calls.clear();
    const std::pair<const char*, void (*)()> lists[] = {{"Opis", &Opis}, {"Opis1", &Opis1}};
    for (const auto& [name, list] : lists)
        threads::registerProcedure(QLatin1String(name), [name, list] {
            const std::size_t index = calls.size();
            calls.push_back({QLatin1String(name), std::nullopt});
            list();
            calls[index].response = GLOBALRESPONSE();
        });
}

class AnimalLists : public ::testing::Test {
protected:
    // Three certificates; the animals of 10 and 20 stored in turns, 30 has none.
    void SetUp() override {
        registerLists();
        Z1.setText(QStringLiteral("Тверская область"));
        Z2.setText(QStringLiteral("Калининский район"));
        Z3.setText(QStringLiteral("ГБУ Калининская СББЖ"));
        Z4.setText(QStringLiteral("ветлечебница"));
        for (const Certificate& c : {kTen, kTwenty, kThirty}) program.add(c);
        for (const Animal& a : {Animal{20, "Буян", "B-7"}, Animal{10, "Зорька", "A-1"}, Animal{20, "Майка", "B-8"},
                                Animal{20, "Ласка", "B-9"}})
            program.add(a);
    }
    void TearDown() override { registerCalledProcedures(); }

    // Waits until the list called last has returned; its answer.
    std::optional<int> ended() {
        EXPECT_TRUE(settleUntil([] { return !calls.empty() && calls.back().response.has_value(); }));
        return calls.empty() ? std::nullopt : calls.back().response;
    }
    Window* progress(RegisterRun& run) { return calls.empty() ? nullptr : windowOn(run.thread(), calls.back().procedure); }

    // Prints the preview now open on the register's thread into the PDF file
    // the print dialog offers, which must be named offered, in the test's
    // own directory, and reads it back.
    PdfText printPreview(RegisterRun& run, const QString& offered) {
        const QString pdf = QDir::current().filePath(offered);
        EXPECT_TRUE(settleUntil([&] { return previewOn(run.thread()) != nullptr; }));
        if (Window* preview = previewOn(run.thread())) {
            EXPECT_EQ(QFileInfo(printFromPreview(*preview, pdf)).fileName(), offered);
        }
        EXPECT_EQ(ended(), RESPONSE_Completed);
        return readPdf(pdf);
    }

    Program program;
};

// Where a word stands on the first page, in millimetres from the top.
double topOf(const PdfText& pdf, const char* word) {
    const PdfWord* found = pdf.find(QString::fromUtf8(word), 0);
    EXPECT_NE(found, nullptr) << word;
    return found ? found->boxMm.top() : -1;
}

TEST_F(AnimalLists, EachPrintButtonShowsTheProgressThenThePreviewOfTheHighlightedCertificatesAnimals) {
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 1);
    ASSERT_EQ(published().nform, 20);
    const struct {
        int button;
        const char* procedure;
        const char* kind;  // the title's word telling the lists apart
    } lists[] = {{reg::PRINT, "Opis", "(товарные),"}, {reg::PRINT_2, "Opis1", "(племенные),"}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.procedure);
        run.click(list.button);
        Window* shown = progress(run);
        ASSERT_NE(shown, nullptr) << "the progress window opens on the register's thread";
        EXPECT_EQ(calls.back().procedure, QLatin1String(list.procedure));
        EXPECT_EQ(shown->propText(0, PROP_Text), QStringLiteral("Report anim"));
        EXPECT_TRUE(shown->propText(kPercentText, PROP_Text).endsWith(QLatin1String("% Complete")));

        ASSERT_TRUE(settleUntil([&] { return previewOn(run.thread()) != nullptr; }));
        Window& preview = *previewOn(run.thread());
        EXPECT_TRUE(preview.placementWidget()->isMaximized());
        EXPECT_DOUBLE_EQ(pagesOf(preview).zoomFactor(), 1.0) << "one page at its real size";
        EXPECT_EQ(pagesOf(preview).pageCount(), 1);

        // The register waits for its list: a click into it moves nothing.
        run.clickLine(reg::BROWSE_1, 0);
        EXPECT_EQ(published().nform, 20);

        const PdfText pdf = printPreview(run, QStringLiteral("%1 20.pdf").arg(QLatin1String(list.procedure)));
        ASSERT_TRUE(pdf.read);
        EXPECT_EQ(pdf.title, QStringLiteral("anim Report"));
        EXPECT_EQ(pdf.pageCount, 1);
        EXPECT_NE(pdf.find(QString::fromUtf8(list.kind), 0), nullptr);
        EXPECT_NE(pdf.find(QStringLiteral("15.03.2011"), 0), nullptr);
        EXPECT_EQ(pdf.find(QStringLiteral("Зорька"), 0), nullptr) << "another certificate's animal";
        const double buyan = topOf(pdf, "Буян"), mayka = topOf(pdf, "Майка"), laska = topOf(pdf, "Ласка");
        EXPECT_LT(buyan, mayka) << "rows in stored order";
        EXPECT_LT(mayka, laska);
        EXPECT_GT(topOf(pdf, "Сидоров"), laska) << "the officer after the last row";
        EXPECT_EQ(previewOn(run.thread()), nullptr) << "printing closed the preview";
    }

    // The register goes on where it was.
    EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Буян]", "Майка", "Ласка"}));
    run.clickLine(reg::BROWSE_1, 0);
    EXPECT_EQ(published(), describing(kTen));
    EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Зорька]"}));
}

TEST_F(AnimalLists, CancelEndsTheListWithoutAPreviewAndTheRegisterGoesOn) {
    RegisterRun run;
    run.click(reg::PRINT);
    Window* shown = progress(run);
    ASSERT_NE(shown, nullptr);
    click(*shown, kCancel);
    EXPECT_EQ(ended(), RESPONSE_Cancelled);
    EXPECT_EQ(previewOn(run.thread()), nullptr);
    EXPECT_TRUE(program.presenter.shown().empty());

    run.key(reg::BROWSE_1, Qt::Key_Down);
    EXPECT_EQ(published(), describing(kTwenty));
}

TEST_F(AnimalLists, ACertificateWithoutAnimalsOffersOnlyTheBreedingListWhichSaysNoRecords) {
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 2);
    ASSERT_EQ(published(), describing(kThirty));
    EXPECT_FALSE(run.enabled(reg::PRINT));
    ASSERT_TRUE(run.enabled(reg::PRINT_2));
    run.click(reg::PRINT_2);
    EXPECT_EQ(ended(), RESPONSE_Cancelled);
    ASSERT_EQ(program.presenter.shown().size(), 1u);
    EXPECT_EQ(wordsOf(program.presenter.shown()[0]), (BoxWords{"No Records", "There are no records available to process.",
                                                                errors::BUTTON_OK, errors::BUTTON_OK}));
    EXPECT_EQ(previewOn(run.thread()), nullptr);

    run.key(reg::BROWSE_1, Qt::Key_Home);
    EXPECT_EQ(published(), describing(kTen));
}

// "No Records" as the officer meets it with the program's real boxes: over
// the list's progress window, with the focus, so Return answers it.
TEST_F(AnimalLists, NoRecordsComesUpOverTheProgressWindowWithTheFocus) {
    RealMessageBoxes boxes;
    StackingLog stacking;
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 2);
    run.click(reg::PRINT_2);
    QMessageBox* box = shownSoon<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("There are no records available to process."));
    Window* shown = progress(run);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(stacking.above(box, shown->placementWidget())) << "not behind \"Report anim\"";
    EXPECT_TRUE(hasTheFocus(box));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(ended(), RESPONSE_Cancelled);
    run.key(reg::BROWSE_1, Qt::Key_Home);
    EXPECT_EQ(published(), describing(kTen));
}

// The texts the percentage control is drawn with, in the order drawn.
class DrawnPercentages : public QObject {
public:
    DrawnPercentages() { qApp->installEventFilter(this); }
    ~DrawnPercentages() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* label = qobject_cast<QLabel*>(watched);
            label && event->type() == QEvent::Paint && label->text().endsWith(QLatin1String("% Complete")))
            texts.append(label->text());
        return false;
    }
};

// Over five animals of which the certificate's three pass, the progress
// window draws the last percentage it reached before it gives way to the
// preview.
TEST_F(AnimalLists, TheProgressWindowDrawsItsLastPercentageBeforeItCloses) {
    program.add(Animal{10, "Ночка", "A-2"});
    DrawnPercentages drawn;
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 1);
    run.click(reg::PRINT);
    ASSERT_TRUE(settleUntil([&] { return previewOn(run.thread()) != nullptr; }));
    ASSERT_FALSE(drawn.texts.isEmpty());
    EXPECT_EQ(drawn.texts.last(), QStringLiteral("60% Complete")) << drawn.texts.join(u',').toStdString();
    previewOn(run.thread())->post(EVENT_CloseWindow, 0, 0);
    EXPECT_EQ(ended(), RESPONSE_Completed);
}

// While one register's list runs, another register highlights another
// certificate: the list still prints the certificate it started with, and
// the other register goes on meanwhile.
TEST_F(AnimalLists, AnotherRegisterMovingItsHighlightDuringAListLeavesTheListAsItStarted) {
    RegisterRun other;
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 1);
    run.click(reg::PRINT);
    ASSERT_NE(progress(run), nullptr);
    // The first row is laid out as the window opens, the rest and the
    // officer's lines on its timer.
    activate(other.window());
    other.clickLine(reg::BROWSE_1, 0);
    EXPECT_EQ(published(), describing(kTen));

    const PdfText pdf = printPreview(run, QStringLiteral("Opis 20.pdf"));
    for (const char* word : {"Буян", "Майка", "Ласка", "Ветфельдшер", "Сидоров"})
        EXPECT_NE(pdf.find(QString::fromUtf8(word), 0), nullptr) << word;
    for (const char* word : {"Зорька", "Главный", "Петров"})
        EXPECT_EQ(pdf.find(QString::fromUtf8(word), 0), nullptr) << word;
    EXPECT_NE(pdf.find(QStringLiteral("20"), 0), nullptr);
}

}  // namespace
}  // namespace kv::test
