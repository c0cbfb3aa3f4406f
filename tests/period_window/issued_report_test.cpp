// The report of issued certificates as an officer prints it from the period
// window: each "Печать" starts a report on a thread of its own with its own
// progress window "Готовность..." and its own preview, tiled and not
// maximised, while the period window stays open; the certificates of the
// period and status printed with their count; "Отмена"; "No Records"; and
// another period window changing the period while a report runs.
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/report/preview_canvas.h"
#include "platform/text/day_number.h"
#include "platform/threads/procedures.h"
#include "platform/window/properties.h"
#include "platform/window/window_manager.h"
#include "print/issued_report.h"
#include "tests/form/form_driver.h"
#include "tests/period_window/period_session.h"
#include "tests/report_view/report_windows.h"
#include "tests/store/station.h"
#include "tests/support/pdf_words.h"
#include "tests/support/print_dialog_choices.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QTest>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace kv::test {
namespace {

using namespace kv::window;
using namespace kv::test::period;

constexpr int kCancel = 4;  // of the progress window
const QString kSeptemberFile = QStringLiteral("Rep_input1 01.09.2011-30.09.2011.pdf");

// A report that "Печать" started, as its thread ran it.
struct StartedReport {
    int thread = 0;
    std::optional<int> response;  // GLOBALRESPONSE once it has returned
};
std::deque<StartedReport> started;  // keeps each in its place as more start

class IssuedReport : public PeriodSession {
protected:
    void SetUp() override {
        started.clear();
        PeriodSession::SetUp();
        threads::registerProcedure(QStringLiteral("Rep_input1"), [] {
            const std::size_t index = started.size();
            started.push_back({threads::currentThread().number(), std::nullopt});
            Rep_input1();
            started[index].response = GLOBALRESPONSE();
        });
        Z2.setText(QStringLiteral("Калининский район"));
    }
    // Leaves every preview still open, as the user would.
    void TearDown() override {
        EXPECT_TRUE(settleUntil([] {
            bool allEnded = true;
            for (const StartedReport& report : started) {
                if (Window* preview = previewOn(report.thread)) preview->placementWidget()->close();
                allEnded = allEnded && report.response.has_value();
            }
            return allEnded;
        }));
        PeriodSession::TearDown();
    }

    // A certificate of the day in September 2011 (0: undated), its recipient
    // naming it.
    void store(qint64 number, int september, const QString& status = QStringLiteral("Выдано")) {
        RecordBuffer record(forma1Layout());
        record.clear();
        record.setNumber(FRM_NOMSV, number);
        record.setDate(FRM_DATAVV, september ? day(2011, 9, september) : text::kNoDate);
        record.setText(FRM_COMMENT, status);
        record.setText("FRM:Z2", QStringLiteral("Калининский район"));
        record.setText("FRM:F1", QStringLiteral("Получатель%1").arg(number));
        store::test::storeAsItIs(forma1Layout().tableName(), number,
                                 record.bytes().toByteArray());
    }

    // Types the period into the window and picks "Выдано".
    void enterSeptember(Window& window) {
        typeInto(window, D1_ENTRY, QStringLiteral("1.9.2011"));
        typeInto(window, D2_ENTRY, QStringLiteral("30.9.2011"));
        chooseStatus(window, 0);
    }

    // Presses "Печать"; answers the report it started.
    const StartedReport& print(Window& window) {
        const std::size_t before = started.size();
        click(window, OKBUTTON);
        EXPECT_EQ(started.size(), before + 1);
        return started.back();
    }
    static bool ended(const StartedReport& report) {
        return settleUntil([&] { return report.response.has_value(); });
    }

    // Prints the report's preview into a PDF file and reads it back; the
    // print dialog offered the September's file.
    PdfText printPreview(const StartedReport& report, const QString& name) {
        const QString pdf = dir.file(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(settleUntil([&] { return previewOn(report.thread) != nullptr; }));
        if (Window* preview = previewOn(report.thread)) {
            EXPECT_EQ(QFileInfo(printFromPreview(*preview, pdf)).fileName(), kSeptemberFile);
        }
        EXPECT_TRUE(ended(report));
        EXPECT_EQ(report.response, RESPONSE_Completed);
        return readPdf(pdf);
    }
};

// The numbers listed in a report, as words of its pages.
QStringList listed(const PdfText& pdf, const QStringList& candidates) {
    QStringList found;
    for (const QString& number : candidates)
        for (int page = 0; page < pdf.pageCount; ++page)
            if (pdf.find(number, page)) found.append(number);
    return found;
}

// The counts the footers print: each the number on the line of "Выдано
// документов "Форма №1":", right of it.
QStringList countsOf(const PdfText& pdf) {
    QStringList counts;
    for (const PdfWord& label : pdf.words) {
        if (label.text != QStringLiteral("документов")) continue;
        for (const PdfWord& word : pdf.words)
            if (word.page == label.page && std::abs(word.boxMm.top() - label.boxMm.top()) < 1.0 &&
                word.boxMm.left() > label.boxMm.right() && word.text.toInt() > 0)
                counts.append(word.text);
    }
    return counts;
}

TEST_F(IssuedReport, EachPrintStartsAReportWithItsOwnProgressAndTiledPreviewWhileThePeriodWindowStaysOpen) {
    store(101, 5);
    store(102, 10, QStringLiteral("Испорчено"));
    store(103, 20);
    store(104, 30, QStringLiteral("выдано"));
    Window& window = open();
    enterSeptember(window);
    const StartedReport& first = print(window);
    const StartedReport& second = print(window);
    EXPECT_NE(first.thread, second.thread);
    EXPECT_NE(first.thread, window.thread());
    for (const StartedReport* report : {&first, &second}) {
        Window* progress = windowOn(report->thread, QStringLiteral("Rep_input1"));
        ASSERT_NE(progress, nullptr) << "each report its own progress window";
        EXPECT_EQ(progress->propText(0, PROP_Text), QStringLiteral("Готовность..."));
        EXPECT_EQ(progress->propText(kCancel, PROP_Text), QStringLiteral("Отмена"));
    }
    ASSERT_TRUE(settleUntil([&] { return previewOn(first.thread) && previewOn(second.thread); }));
    for (const StartedReport* report : {&first, &second}) {
        Window& preview = *previewOn(report->thread);
        EXPECT_FALSE(preview.placementWidget()->isMaximized());
        EXPECT_EQ(pagesOf(preview).zoom().kind, report::ZoomKind::Tiled) << "pages tiled";
    }
    EXPECT_EQ(openWindowOf(QStringLiteral("Rep_data")), &window) << "the period window stays open";

    const PdfText pdf = printPreview(first, QStringLiteral("report"));
    ASSERT_TRUE(pdf.read);
    EXPECT_EQ(pdf.title, QStringLiteral("Rep_input1"));
    EXPECT_EQ(listed(pdf, {"101", "102", "103", "104"}), QStringList({"101", "103"}));
    EXPECT_EQ(countsOf(pdf), QStringList({"2"}));
    const PdfWord* countText = pdf.find(QStringLiteral("документов"), 0);
    ASSERT_NE(countText, nullptr);
    EXPECT_GT(countText->boxMm.top(), pdf.find(QStringLiteral("103"), 0)->boxMm.top()) << "after the last entry";

    closeBox(*previewOn(second.thread));
    ASSERT_TRUE(ended(second));
    EXPECT_EQ(second.response, RESPONSE_Completed);
}

TEST_F(IssuedReport, OtmenaEndsAReportWithoutAPreviewAndAnEmptyPeriodSaysNoRecords) {
    store(101, 5);
    Window& window = open();
    enterSeptember(window);
    const StartedReport& cancelled = print(window);
    Window* progress = windowOn(cancelled.thread, QStringLiteral("Rep_input1"));
    ASSERT_NE(progress, nullptr);
    click(*progress, kCancel);
    ASSERT_TRUE(ended(cancelled));
    EXPECT_EQ(cancelled.response, RESPONSE_Cancelled);

    typeInto(window, D2_ENTRY, QStringLiteral("31.8.2011"));  // before the first day
    const StartedReport& empty = print(window);
    ASSERT_TRUE(ended(empty));
    EXPECT_EQ(empty.response, RESPONSE_Cancelled);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(presenter.shown()[0].title, QStringLiteral("No Records"));
    for (const StartedReport* report : {&cancelled, &empty}) EXPECT_EQ(previewOn(report->thread), nullptr);
}

// Each period's report is offered a file of its own, named by the period
// as it was typed; a day not given is left out of the name.
TEST_F(IssuedReport, ThePrintDialogOffersAFileNamedByThePeriod) {
    store(101, 5);
    store(102, 0);  // undated
    const struct {
        const char* first;
        const char* last;
        const char* offered;
    } periods[] = {
        {"1.9.2011", "30.9.2011", "Rep_input1 01.09.2011-30.09.2011.pdf"},
        {"5.9.2011", "5.9.2011", "Rep_input1 05.09.2011-05.09.2011.pdf"},
        {"", "30.9.2011", "Rep_input1 -30.09.2011.pdf"},
        {"", "", "Rep_input1.pdf"},
    };
    Window& window = open();
    chooseStatus(window, 0);
    for (const auto& period : periods) {
        SCOPED_TRACE(period.offered);
        for (auto [control, text] : {std::pair{D1_ENTRY, period.first}, std::pair{D2_ENTRY, period.last}}) {
            typeInto(window, control, QLatin1String(text));
            if (!*text) QTest::keyClick(lineEditOf(window, control), Qt::Key_Delete);
        }
        const StartedReport& report = print(window);
        ASSERT_TRUE(settleUntil([&] { return previewOn(report.thread) != nullptr; }));
        QPrintDialog* dialog = askToPrint(*previewOn(report.thread));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QFileInfo(pdfFileShown(*dialog)).fileName(), QLatin1String(period.offered));
        dialog->reject();
        closeBox(*previewOn(report.thread));
        ASSERT_TRUE(ended(report));
    }
}

// A second period window changes the period and the status, and an editor's
// copy buffer the issuer line the report groups by, while a report runs:
// the report lists the period it started with, under its header on every
// page, with one count.
TEST_F(IssuedReport, AnotherPeriodWindowChangingThePeriodDuringAReportLeavesTheReportAsItStarted) {
    QStringList numbers;
    for (int number = 1; number <= 25; ++number) {
        store(number, 1 + number % 28);
        numbers.append(QString::number(number));
    }
    Window& other = open();
    Window& window = open();
    enterSeptember(window);
    const StartedReport& report = print(window);
    ASSERT_NE(windowOn(report.thread, QStringLiteral("Rep_input1")), nullptr);
    // The first entry is laid out as the progress window opens, the rest on
    // its timer.
    activate(other);
    typeInto(other, D2_ENTRY, QStringLiteral("2.9.2011"));
    typeText(other, COMMENT_BOX, QStringLiteral("Образец"));
    focusOn(other, D1_ENTRY);
    EXPECT_EQ(D2.value(), day(2011, 9, 2));
    Z2.setText(QStringLiteral("Лихославльский район"));

    const PdfText pdf = printPreview(report, QStringLiteral("changed"));
    ASSERT_EQ(pdf.pageCount, 2);
    EXPECT_EQ(listed(pdf, numbers), numbers);
    for (int page = 0; page < 2; ++page) {
        EXPECT_NE(pdf.find(QStringLiteral("30.09.2011"), page), nullptr) << page;
        EXPECT_EQ(pdf.find(QStringLiteral("Образец"), page), nullptr) << page;
    }
    EXPECT_EQ(countsOf(pdf), QStringList({"25"})) << "one group, one count";
}

}  // namespace
}  // namespace kv::test
