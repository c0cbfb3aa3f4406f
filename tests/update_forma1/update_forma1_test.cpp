// The certificate editor as the register calls it: a certificate typed in
// on both sides is stored whole and reopens as stored; the caption; the
// header lines from the installation; view mode; the history key on both
// tabs; the print buttons; the certificate number's digits; help.
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/text/day_number.h"
#include "platform/threads/logical_thread.h"
#include "platform/threads/procedures.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/help.h"
#include "platform/window/keycodes.h"
#include "platform/window/properties.h"
#include "register/update_forma1_controls.h"
#include "tests/form/job_thread.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/update_forma1/editor_fixture.h"
#include "tests/window/window_test_support.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace kv::test {
namespace {

using namespace kv::window;
namespace control = forma1_controls;

// The window caption as the tests expect it: an insert appends "  (New)", a change appends the
// certificate number in parentheses, and view mode shows it bare.
const QString kCaption = QStringLiteral("Ветеринарное свидетельство (Форма №1)");

// Fixture for every editor test here; SetUp calls setInstallationHeader before each test, so an
// insert always has the installation's header lines to copy.
class UpdateForma1 : public EditorTest {
protected:
    void SetUp() override { setInstallationHeader(); }

    // Stores the sample certificate through the editor and answers its position.
    store::Position insertSample() {
        // Insert mode, so open answers a window; the sample is filled on both sides before OK. The
        // new record is the last in record order, so its position comes from the back of
        // storedRows. EXPECT rather than ASSERT on closed lets the caller go on and report its own
        // failures.
        Window& window = *open(REQUEST_Insert);
        fillSample(window);
        click(window, control::OK);
        EXPECT_TRUE(closed());
        return storedRows().back().position;
    }
};

// The stored record is compared with sampleRecord field by field; then the reopened window is
// compared entry by entry with what was typed. Entries are trimmed because the shown text may
// carry padding.
TEST_F(UpdateForma1, ACertificateTypedOnBothSidesIsStoredWholeAndReopensAsStored) {
    Window& window = *open(REQUEST_Insert);
    EXPECT_EQ(window.propText(0, PROP_Text), kCaption + QStringLiteral("  (New)"));
    fillSample(window);
    click(window, control::OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    const std::vector<RecordBuffer> records = stored();
    ASSERT_EQ(records.size(), 1u);
    // differingFields answers the names of the fields that differ, so an empty list means all
    // matched and a failure names each field.
    EXPECT_EQ(differingFields(records[0], sampleRecord()), QStringList());

    // A change opens on the only stored row, and the caption then carries that record's
    // certificate number.
    Window& again = *open(REQUEST_Change, storedRows()[0].position);
    EXPECT_EQ(again.propText(0, PROP_Text), kCaption + QStringLiteral("  (1234567)"));
    for (const auto& [field, typed] : sampleEntries())
        EXPECT_EQ(shownText(again, entryOf(again, field)).trimmed(), typed) << field.toStdString();
    // The date of issue shows in three entries: the day, the month as a word and the year in two
    // digits.
    EXPECT_EQ(shownText(again, control::FRM_DAY), QStringLiteral("15"));
    EXPECT_EQ(shownText(again, control::FRM_MES), QStringLiteral("марта"));
    EXPECT_EQ(shownText(again, control::FRM_GOD), QStringLiteral("11"));
    click(again, control::OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    // OK on an unchanged change raises no message. The count stays one, so the save replaced the
    // record rather than adding one.
    EXPECT_TRUE(presenter.shown().empty());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(differingFields(stored()[0], sampleRecord()), QStringList());
}

TEST_F(UpdateForma1, BlankHeaderLinesTakeTheIssuerLinesCutToTheirWidthAndCountAsAChange) {
    // Z3 is left blank on purpose, so a change has exactly one header line for the editor to fill.
    RecordBuffer own(forma1Layout());
    own.setNumber(FRM_NOMSV, 7);
    own.setText(FRM_Z1, QStringLiteral("Псковская область"));
    own.setText(FRM_Z2, QStringLiteral("Островский район"));
    own.setText(FRM_Z4, QStringLiteral("ветлечебница"));
    const store::Position position = add(own);

    struct Case {
        std::uint8_t request;
        QStringList header;  // FRM:Z1..FRM:Z4 once the window has opened
    };
    // The expected Z1 is the first 37 characters of the installation's first line. QString::left
    // answers the whole text when it is shorter, so the case holds either way.
    const QString z1Cut = Z1.text().left(37);
    const std::vector<Case> cases{
        {REQUEST_Insert, {z1Cut, Z2.text(), Z3.text(), Z4.text()}},
        {REQUEST_Change, {QStringLiteral("Псковская область"), QStringLiteral("Островский район"), Z3.text(),
                          QStringLiteral("ветлечебница")}},
    };
    // presenter.clear runs before each case, so titles() sees only that case's messages. The
    // insert is given the position too, but an insert works on a cleared record.
    for (const Case& c : cases) {
        presenter.clear();
        Window& window = *open(c.request, position);
        // recordNow reads FRM_RECORD on the editor thread, so this checks what the editor put into
        // the buffer, apart from what the entries show.
        const RecordBuffer now = recordNow();
        EXPECT_EQ(QStringList({now.text(FRM_Z1), now.text(FRM_Z2), now.text(FRM_Z3), now.text(FRM_Z4)}), c.header);
        // line counts from 0, so the use names run FRM:Z1 to FRM:Z4.
        for (int line = 0; line < 4; ++line) {  // every header line shows, none can be typed into
            const int entry = entryOf(window, QStringLiteral("FRM:Z%1").arg(line + 1));
            EXPECT_EQ(shownText(window, entry), c.header[line]);
            EXPECT_EQ(window.prop(entry, PROP_ReadOnly), 1);
        }
        click(window, control::CANCEL);
        ASSERT_TRUE(closed());
        // Filling the header counts as a change, so Cancel asks exactly once in both cases and
        // ends with RESPONSE_Cancelled.
        EXPECT_EQ(presenter.titles(), QStringList({QStringLiteral("Changes will be lost!")}));
        EXPECT_EQ(response, RESPONSE_Cancelled);
    }
}

// The header lines stand on the blank's lines above their printed captions
// and the counterfoil's heading, which stay in full view.
TEST_F(UpdateForma1, TheHeaderLinesLeaveTheBlanksCaptionsInView) {
    // The client area is grabbed once. Each caption's rectangle is scanned for white or
    // palette-Mid pixels, the colours an entry's field or frame would paint.
    Window& window = *open(REQUEST_Insert);
    const QImage client = window.clientWidget()->grab().toImage();
    // Widget geometry is in logical pixels and the grab is in device pixels, so each coordinate is
    // scaled before pixelColor.
    const qreal scale = client.devicePixelRatio();
    const int captions[] = {11, 23, 25, 27};  // "(субъект ...)", "(район, город)", "(наименование ...)", the heading
    for (int caption : captions) {
        const QRect area = window.widget(caption)->geometry();
        int blanked = 0;  // pixels an entry's field or frame paints over the caption
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = client.pixelColor(int(x * scale), int(y * scale));
                if (pixel == Qt::white || pixel == window.clientWidget()->palette().color(QPalette::Mid)) ++blanked;
            }
        EXPECT_EQ(blanked, 0) << caption;
    }
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, OkStopsAtAnEmptyNumberOrDateAndADeleteNeverOpensTheWindow) {
    // The first OK has an empty number, so the focus goes to FRM_NOMSV. The second has an empty
    // date, so the focus goes to FRM_DATAVV. Neither raises a message box.
    Window& window = *open(REQUEST_Insert);
    typeIn(window, control::FRM_F2, QStringLiteral("ООО \"Заречье\""));
    click(window, control::OK);
    EXPECT_EQ(window.focusedControl(), control::FRM_NOMSV);
    typeIn(window, control::FRM_NOMSV, QStringLiteral("15"));
    click(window, control::OK);
    EXPECT_EQ(window.focusedControl(), control::FRM_DATAVV);
    EXPECT_TRUE(presenter.shown().empty());
    typeIn(window, control::FRM_DATAVV, QStringLiteral("01.02.2011"));
    click(window, control::OK);
    ASSERT_TRUE(closed());
    ASSERT_EQ(stored().size(), 1u);  // the two refused OKs stored nothing

    // A delete opens no window, so open answers nullptr. closed() still waits for the call to
    // return. The record is gone afterwards, so the "Confirm Delete" question was answered in its
    // favour.
    EXPECT_EQ(open(REQUEST_Delete, storedRows()[0].position), nullptr);
    ASSERT_TRUE(closed());
    EXPECT_EQ(presenter.titles(), QStringList({QStringLiteral("Confirm Delete")}));
    EXPECT_EQ(response, RESPONSE_Completed);
    EXPECT_TRUE(stored().empty());
}

TEST_F(UpdateForma1, EnterInAnEntryOfEitherSidePressesOk) {
    // The number and the date are filled so that OK is not refused. Each pass stores one record,
    // which is why the count ends at two and back() is the newest.
    for (const char* field : {"FRM:F2", "FRM:F41"}) {
        Window& window = *open(REQUEST_Insert);
        typeIn(window, control::FRM_NOMSV, QStringLiteral("15"));
        typeIn(window, control::FRM_DATAVV, QStringLiteral("01.02.2011"));
        typeIn(window, entryOf(window, QLatin1String(field)), QStringLiteral("Отметка"));
        // The key goes to whichever widget holds the focus, as a user's keystroke would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(closed()) << field;
        EXPECT_EQ(response, RESPONSE_Completed);
        EXPECT_EQ(stored().back().text(field), QStringLiteral("Отметка")) << field;
    }
    EXPECT_EQ(stored().size(), 2u);
}

// An officer proof-reads a certificate from each line's first letter, as the blank prints it.
TEST_F(UpdateForma1, ATextWiderThanItsEntryShowsFromItsStartUnlessItIsBeingEdited) {
    // The ASSERT makes sure F4's text really is wider than its entry; otherwise the caret checks
    // would prove nothing.
    const store::Position position = add(fullCertificate(5, QStringLiteral("Выдано"), 3));
    Window& window = *open(REQUEST_Change, position);
    auto* f4 = static_cast<QLineEdit*>(window.widget(entryOf(window, QStringLiteral("FRM:F4"))));
    ASSERT_GT(f4->fontMetrics().horizontalAdvance(f4->text()), f4->width());
    // Collects the use names of line edits without focus whose caret is not at position 0. The
    // focused entry is skipped because its caret stays where the user put it.
    const auto caretsOffStart = [&window] {
        QStringList fields;
        for (const ControlLayout& c : window.layout().controls) {
            auto* entry = qobject_cast<QLineEdit*>(window.widget(c.number));
            if (entry && !entry->hasFocus() && entry->cursorPosition() != 0) fields.append(c.use);
        }
        return fields;
    };
    EXPECT_EQ(caretsOffStart(), QStringList());

    f4->setFocus(Qt::MouseFocusReason);
    // End moves the caret to the end of the text. After Tab takes the focus away, F4 must be back
    // at its start, so the list is empty again.
    QTest::keyClick(f4, Qt::Key_End);
    settle();
    EXPECT_EQ(f4->cursorPosition(), f4->text().size());  // the caret stays where the officer edits
    QTest::keyClick(f4, Qt::Key_Tab);
    settle();
    EXPECT_FALSE(f4->hasFocus());
    EXPECT_EQ(caretsOffStart(), QStringList());
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

// Text copied from a letter or a table brings its line breaks and tabs along.
TEST_F(UpdateForma1, PastedLineBreaksAndTabsBecomeSpacesAndNoOtherControlCharacterGetsIn) {
    // The cases run in order on shared entries. In the first, "\r\n", "\t" and the final "\n" each
    // become one space, giving a trailing space. The third paste holds a control character and is
    // refused whole, so f5 still shows the second case's result.
    Window& window = *open(REQUEST_Insert);
    const int f2 = entryOf(window, QStringLiteral("FRM:F2"));
    const int f5 = entryOf(window, QStringLiteral("FRM:F5"));
    struct Case {
        int control;
        QString pasted;
        QString shown;  // what the entry holds afterwards
    };
    const std::vector<Case> cases{
        {f2, QStringLiteral("ООО \"Заречье\",\r\nИНН\t7701\n"), QStringLiteral("ООО \"Заречье\", ИНН 7701 ")},
        {f5, QStringLiteral("коров\rовец"), QStringLiteral("коров овец")},
        {f5, QStringLiteral("быков\x07"), QStringLiteral("коров овец")},  // refused whole
    };
    for (const Case& c : cases) {
        typeIn(window, c.control, QString());
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        settle();
        EXPECT_EQ(shownText(window, c.control), c.shown) << c.pasted.toStdString();
    }
    // A drop arrives as an insert: the same rule.
    static_cast<QLineEdit*>(window.widget(f5))->insert(QStringLiteral("\tтелят"));
    // The tab in the inserted text shows as a leading space.
    EXPECT_EQ(shownText(window, f5), QStringLiteral(" телят"));
    typeIn(window, f2, QString());
    const RecordBuffer now = recordNow();
    for (const char* field : {"FRM:F2", "FRM:F5"})
        for (char byte : now.fieldBytes(field)) EXPECT_GE(quint8(byte), 0x20) << field;
    // The record's F2 has no trailing space, although the entry showed one.
    EXPECT_EQ(now.text("FRM:F2"), QStringLiteral("ООО \"Заречье\", ИНН 7701"));
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, TheHighlightedStatusListIsFlatLightYellowLikeEveryEntry) {
    // FRM_COMMENT is selected first so it is the highlighted control. The ASSERT on its colour
    // property stops the test before any pixels are read if the highlight is not set.
    Window& window = *open(REQUEST_Insert);
    window.SELECT(control::FRM_COMMENT);
    settle();
    ASSERT_EQ(window.prop(control::FRM_COMMENT, PROP_Color), 0xB7FFFF);
    QWidget* list = window.widget(control::FRM_COMMENT);
    const QImage shown = list->grab().toImage();
    const qreal scale = shown.devicePixelRatio();
    // Top to bottom through the middle of the field, where no text stands.
    const int x = int(list->width() * 0.6 * scale);
    for (int y = int(3 * scale); y < int((list->height() - 3) * scale); ++y)
        EXPECT_EQ(shown.pixelColor(x, y).name(), QStringLiteral("#ffffb7")) << y;
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, AViewedCertificateTakesNoInputAndClosesWithoutAsking) {
    // View mode shows the bare caption. The entry count pins all 110 entries as read-only, so none
    // can slip out of the check. The status list, the print buttons, OK_2 and OK_3 are disabled,
    // while OK, Cancel and Help stay enabled.
    RecordBuffer certificate(forma1Layout());
    certificate.setNumber(FRM_NOMSV, 42);
    const store::Position position = add(certificate);
    Window& window = *open(REQUEST_View, position);
    EXPECT_EQ(window.propText(0, PROP_Text), kCaption);
    int entries = 0;
    for (const ControlLayout& c : window.layout().controls)
        if (c.type == TYPE_Entry) {
            ++entries;
            EXPECT_EQ(window.prop(c.number, PROP_ReadOnly), 1) << c.number;
        }
    EXPECT_EQ(entries, 110);
    for (int c : {control::FRM_COMMENT, control::BUTTON4, control::BUTTON4_2, control::BUTTON4_3, control::OK_2,
                  control::OK_3})
        EXPECT_EQ(window.prop(c, PROP_Disable), 1) << c;
    for (int c : {control::OK, control::CANCEL, control::HELP}) EXPECT_EQ(window.prop(c, PROP_Disable), 0) << c;
    // Typing into a read-only F2 leaves it empty. OK then closes without asking and answers
    // RESPONSE_Cancelled.
    typeIn(window, control::FRM_F2, QStringLiteral("abc"));
    EXPECT_EQ(shownText(window, control::FRM_F2), QString());
    click(window, control::OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Cancelled);
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(UpdateForma1, TheBlankKeepsItsShapeAndTheWindowItsDesignedSizeAsItsSmallestAndItsPlaceInItsOwnSection) {
    // The designed size, 530 by 615 dialog units, is converted to pixels; the minus one allows for
    // rounding. Growing the window must not move FRM_F2 against IMAGE1. Shrinking it to 200 by 200
    // must leave the client area at least the designed size. Closing writes XPos to the INI
    // section "UpdateForma_1".
    Window& window = *open(REQUEST_Insert);
    QWidget* top = window.placementWidget();
    const QSize designed(qRound(530 * window.dialogUnitX()), qRound(615 * window.dialogUnitY()));
    const QPoint entryOnPicture = window.widget(control::FRM_F2)->pos() - window.widget(control::IMAGE1)->pos();
    top->resize(top->width() + 200, top->height() + 100);
    settle();
    EXPECT_EQ(window.widget(control::FRM_F2)->pos() - window.widget(control::IMAGE1)->pos(), entryOnPicture);
    top->resize(200, 200);
    settle();
    EXPECT_GE(window.clientWidget()->width(), designed.width() - 1);
    EXPECT_GE(window.clientWidget()->height(), designed.height() - 1);
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(INIMGR().fetch(QStringLiteral("UpdateForma_1"), QStringLiteral("XPos")).has_value());
}

TEST_F(UpdateForma1, TheHistoryKeyRecallsTheLastCompletedCertificateOnBothSides) {
    // insertSample makes the sample the last completed certificate. In a fresh insert, Ctrl+H in
    // F2, F41 and COMMENT must fill each of those fields from it; F2 is also checked as shown.
    insertSample();
    const RecordBuffer sample = sampleRecord();
    Window& window = *open(REQUEST_Insert);
    for (const char* field : {"FRM:F2", "FRM:F41", "FRM:COMMENT"}) {
        const int c = entryOf(window, QLatin1String(field));
        window.SELECT(c);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
        settle();
        EXPECT_EQ(recordNow().text(field), sample.text(field)) << field;
    }
    EXPECT_EQ(shownText(window, control::FRM_F2), sample.text(QStringLiteral("FRM:F2")));
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

// The printouts started in this program, in the order they ran.
struct StartedPrintout {
    // Names the procedure that ran, the certificate number it was given and the number of the
    // thread it ran on.
    QString name;
    qint64 number;
    int thread;
    bool operator==(const StartedPrintout&) const = default;
};
// Global, because the registered procedures run on other threads and can reach only what they
// capture or what is global.
std::vector<StartedPrintout> startedPrintouts;

void registerRecordingPrintouts() {
    // The log is cleared before registering, so each test sees only its own printouts. Each
    // procedure captures its own name.
    startedPrintouts.clear();
    for (const char* name : {"Print_F1_1", "Print_F1_2", "Print_F1_3"})
        threads::registerProcedure(QLatin1String(name), [name = QLatin1String(name)](qint64 number) {
            startedPrintouts.push_back({name, number, threads::currentThread().number()});
        });
}

TEST_F(UpdateForma1, APrintButtonPrintsTheStoredCertificateOfThisEditorOnANewThread) {
    // 777 is stored and 888 only typed. NFORM is set to 5, which is neither, so a printout of 777
    // proves the stored record of this editor is printed: not the typed entry and not another
    // register's highlight. Each print runs on a thread other than the editor's, and the editor
    // stays open.
    registerRecordingPrintouts();
    RecordBuffer certificate(forma1Layout());
    certificate.setNumber(FRM_NOMSV, 777);
    certificate.setDate(FRM_DATAVV, *text::dayNumberOf(2024, 5, 6));
    const store::Position position = add(certificate);
    NFORM.set(5);  // another register highlights another certificate

    Window& window = *open(REQUEST_Change, position);
    typeIn(window, control::FRM_NOMSV, QStringLiteral("888"));
    for (int button : {control::BUTTON4, control::BUTTON4_2, control::BUTTON4_3}) click(window, button);
    ASSERT_EQ(startedPrintouts.size(), 3u);
    const QStringList names{"Print_F1_1", "Print_F1_2", "Print_F1_3"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(startedPrintouts[i].name, names[qsizetype(i)]);
        EXPECT_EQ(startedPrintouts[i].number, 777);
        EXPECT_NE(startedPrintouts[i].thread, editor.number());
    }
    EXPECT_NE(openWindowOf(QStringLiteral("UpdateForma_1")), nullptr);

    // Another station renumbers the certificate; the save meets its change
    // and shows the stored certificate, which is what prints from then on.
    JobThread station;
    // A second station fetches the same position, saves it and stores the number 999 while the
    // editor still holds 888 unsaved.
    station.run([&] {
        ThreadTables& tables = threadTables();
        tables.RELATE_FORMA1->OPEN();
        ASSERT_EQ(tables.ACCESS_FORMA1->fetchPosition(position), store::Outcome::Done);
        tables.RELATE_FORMA1->SAVE();
        tables.FRM_RECORD.setNumber(FRM_NOMSV, 999);
        EXPECT_EQ(tables.RELATE_FORMA1->UPDATE(false), store::Outcome::Done);
        tables.RELATE_FORMA1->CLOSE();
    });
    // OK meets the other station's change: "Record Was Not Updated" is shown and the window stays
    // open. The next print then gives 999.
    click(window, control::OK);
    ASSERT_TRUE(presenter.titles().contains(QStringLiteral("Record Was Not Updated")));
    startedPrintouts.clear();
    click(window, control::BUTTON4);
    ASSERT_EQ(startedPrintouts.size(), 1u);
    EXPECT_EQ(startedPrintouts[0].number, 999);
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());

    startedPrintouts.clear();
    Window& fresh = *open(REQUEST_Insert);
    click(fresh, control::BUTTON4);
    ASSERT_EQ(startedPrintouts.size(), 1u);
    // A fresh insert prints with number 0.
    EXPECT_EQ(startedPrintouts[0].number, 0);  // nothing is stored for a new certificate
    click(fresh, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, ACertificateNumberOfMoreDigitsThanTheFieldHoldsIsRefusedNeverCut) {
    // Typing into the date entry moves the focus off the number, which writes the seven digits to
    // the record.
    Window& window = *open(REQUEST_Insert);
    typeIn(window, control::FRM_NOMSV, QStringLiteral("7654321"));
    typeIn(window, control::FRM_DATAVV, QString());
    EXPECT_EQ(recordNow().number(FRM_NOMSV), 7654321);

    // The eighth digit is refused as it is typed; what is stored is exactly
    // what the entry showed, never a number cut afterwards.
    typeIn(window, control::FRM_NOMSV, QStringLiteral("12345678"));
    // The eighth digit is refused as it is typed, so the entry shows seven digits and the record
    // stores the same seven.
    EXPECT_EQ(shownText(window, control::FRM_NOMSV).trimmed(), QStringLiteral("1234567"));
    typeIn(window, control::FRM_DATAVV, QString());
    EXPECT_EQ(recordNow().number(FRM_NOMSV), 1234567);
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, TheDateOfIssueWritesItsDayMonthAndYearOnEveryEvent) {
    // The date is 5.09.2011. Typing 07 into the day leaves the record's day at 5 until the focus
    // moves on; typing into the month then writes 7.
    Window& window = *open(REQUEST_Insert);
    typeIn(window, control::FRM_DATAVV, QStringLiteral("5.09.2011"));
    typeIn(window, control::FRM_DAY, QStringLiteral("07"));
    EXPECT_EQ(recordNow().number(FRM_DAY), 5);  // leaving the date entry wrote the day
    typeIn(window, control::FRM_MES, QStringLiteral("мая"));
    EXPECT_EQ(recordNow().number(FRM_DAY), 7);
    // Focusing the date entry writes the day, month and year from the date again, undoing the 07
    // and "мая".
    window.SELECT(control::FRM_DATAVV);  // the focus alone writes them again
    settle();
    EXPECT_EQ(shownText(window, control::FRM_DAY), QStringLiteral("05"));
    EXPECT_EQ(shownText(window, control::FRM_MES), QStringLiteral("сентября"));
    EXPECT_EQ(shownText(window, control::FRM_GOD), QStringLiteral("11"));
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

TEST_F(UpdateForma1, HelpOpensAtTheKeywordOfTheFocusedEntry) {
    // The handler records each keyword asked for. F1 on F2 and the toolbar's help both ask
    // "Topic10"; F1 on F3 and the HELP button both ask an empty keyword. The handler is reset
    // before closing so later tests do not write into asked.
    QStringList asked;
    setHelpHandler([&asked](const QString& keyword) { asked.append(keyword); });
    Window& window = *open(REQUEST_Insert);
    window.SELECT(control::FRM_F2);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    frame.button(TOOLBAR_HELP)->click();
    settle();
    window.SELECT(entryOf(window, QStringLiteral("FRM:F3")));
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    click(window, control::HELP);
    EXPECT_EQ(asked, QStringList({"Topic10", "Topic10", "", ""}));
    setHelpHandler({});
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
}

}  // namespace
}  // namespace kv::test
