// The copy buffer through the editor's two buttons: a press copies a
// certificate out and back into another one; the focus passing over the
// buttons copies nothing.
#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "platform/text/day_number.h"
#include "register/copy_buffer_transfer.h"
#include "register/update_forma1_controls.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/update_forma1/editor_fixture.h"
#include "tests/window/window_test_support.h"

#include <QApplication>
#include <QTest>

namespace kv::test {
namespace {

using namespace kv::window;
namespace control = forma1_controls;

// The fields no copy touches.
bool neverCopied(const FieldDef& field) {
    // After a copy back, these three fields keep the target's own bytes; the tests compare them
    // with the target before the copy and every other field with the source.
    return field.number == FRM_NOMSV || field.number == FRM_COMMENT || field.number == FRM_OPIS;
}

// The copy itself, without a window.
class CopyTransfer : public ::testing::Test {
protected:
    // Resets every global the copy reads or writes (the header lines, the buffer header and
    // contents, and the day, year and month globals), so each test starts with an empty buffer.
    void SetUp() override {
        setInstallationHeader();
        COPYBUFFERHEADER = CopyBufferHeader{};
        COPYBUFFER.clear();
        DAY.set(0);
        GOD.set(0);
        MES.assign({});
    }
};

TEST_F(CopyTransfer, CopyingOutAndBackCarriesEveryCopiedFieldWholeAndNothingElse) {
    const RecordBuffer a = fullCertificate(111, QStringLiteral("Образец"), 1);
    RecordBuffer b = fullCertificate(222, QStringLiteral("Выдано"), 5);
    const RecordBuffer bBefore = b;
    const RecordBuffer aBefore = a;
    // Z1 and DATAV are recorded before copyOut so that the checks below can show it left them
    // alone; 77 is just a value the test can recognise again.
    const QByteArray z1 = Z1.bytes().toByteArray();
    DATAV.set(77);
    copyOut(a);
    EXPECT_EQ(differingFields(a, aBefore), QStringList());
    EXPECT_EQ(Z1.bytes().toByteArray(), z1);
    EXPECT_EQ(DATAV.value(), 77);
    // Only copyBack changes b; the loop then checks every field against a or against b's saved
    // copy.
    copyBack(b);
    for (const FieldDef& field : forma1Layout().fields())
        EXPECT_EQ(b.fieldBytes(field), (neverCopied(field) ? bBefore : a).fieldBytes(field))
            << field.name.toStdString();
}

TEST_F(CopyTransfer, ABufferNeverFilledGivesTheInstallationsHeaderAndTheRegistersDate) {
    RecordBuffer b = fullCertificate(222, QStringLiteral("Выдано"), 5);
    // Because the buffer is empty, DATAV is the date b is expected to take.
    DATAV.set(*text::dayNumberOf(2011, 3, 15));
    copyBack(b);
    // An empty buffer gives the installation's Z1 cut to 37 characters, the register's date, a
    // zero day and year, empty texts, and b's own number.
    EXPECT_EQ(b.text(FRM_Z1), Z1.text().left(37));
    EXPECT_EQ(b.text(FRM_Z4), Z4.text());
    EXPECT_EQ(b.date(FRM_DATAVV), DATAV.value());
    EXPECT_EQ(b.number(FRM_DAY), 0);
    EXPECT_EQ(b.number(FRM_GOD), 0);
    EXPECT_EQ(b.text(FRM_MES), QString());
    EXPECT_EQ(b.text(QStringLiteral("FRM:F2")), QString());
    EXPECT_EQ(b.text(QStringLiteral("FRM:F313")), QString());
    EXPECT_EQ(b.number(FRM_NOMSV), 222);
}

class CopyBuffer : public EditorTest {
protected:
    void SetUp() override {
        setInstallationHeader();
        COPYBUFFERHEADER = CopyBufferHeader{};
        a = fullCertificate(111, QStringLiteral("Образец"), 1);
        b = fullCertificate(222, QStringLiteral("Выдано"), 5);
        positionA = add(a);
        positionB = add(b);
    }
    // Opens A, presses OK_2 and then cancels, so the buffer holds A's fields while the stored A
    // stays as it was.
    void copyOutOfA() {
        Window& window = *open(REQUEST_Change, positionA);
        click(window, control::OK_2);
        click(window, control::CANCEL);
        ASSERT_TRUE(closed());
    }

    RecordBuffer a{forma1Layout()}, b{forma1Layout()};
    store::Position positionA = 0, positionB = 0;
};

TEST_F(CopyBuffer, APressCopiesACertificateOutAndIntoAnotherLeavingTheIssuerLinesAndTheRegistersDate) {
    const QByteArray issuerLines = Z1.bytes().toByteArray() + Z2.bytes().toByteArray() + Z3.bytes().toByteArray() +
                                   Z4.bytes().toByteArray();
    // DATAV is set before the copy out so the test can show that copying out leaves the register's
    // date alone.
    const qint32 highlighted = *text::dayNumberOf(2010, 1, 20);
    DATAV.set(highlighted);
    copyOutOfA();
    EXPECT_TRUE(presenter.shown().empty());  // copying out changed nothing on screen
    EXPECT_EQ(Z1.bytes().toByteArray() + Z2.bytes().toByteArray() + Z3.bytes().toByteArray() + Z4.bytes().toByteArray(),
              issuerLines);
    EXPECT_EQ(DATAV.value(), highlighted);

    // Changing DATAV before the copy back shows that B takes A's date from the buffer (1 September
    // 2011 in the display), not the register's.
    DATAV.set(*text::dayNumberOf(2012, 2, 2));  // the register highlights another certificate meanwhile
    Window& window = *open(REQUEST_Change, positionB);
    click(window, control::OK_3);
    // Read from the editor thread while the window is still open, so this is the record before any
    // save.
    const RecordBuffer filled = recordNow();
    for (const FieldDef& field : forma1Layout().fields())
        EXPECT_EQ(filled.fieldBytes(field), (neverCopied(field) ? b : a).fieldBytes(field)) << field.name.toStdString();
    EXPECT_EQ(shownText(window, control::FRM_F2), a.text(QStringLiteral("FRM:F2")));
    EXPECT_EQ(shownText(window, control::FRM_Z3), a.text(FRM_Z3));
    EXPECT_EQ(shownText(window, control::FRM_DATAVV), QStringLiteral(" 1.09.2011"));

    click(window, control::OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    // The second row in record order is B, because B was added second.
    EXPECT_EQ(differingFields(stored()[1], filled), QStringList());
}

TEST_F(CopyBuffer, TheFocusPassingOverTheButtonsCopiesNothing) {
    copyOutOfA();
    Window& window = *open(REQUEST_Change, positionB);
    // The focus passes onto OK_3, onto OK_2 and then tabs three times, without pressing either
    // button.
    window.SELECT(control::OK_3);
    settle();
    window.SELECT(control::OK_2);
    settle();
    for (int tab = 0; tab < 3; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(differingFields(recordNow(), b), QStringList());
    // The buffer still holds A's F2, so the focus passing over OK_2 on B copied nothing out.
    EXPECT_EQ(COPYBUFFER.slot(QStringLiteral("F2")).text(), a.text(QStringLiteral("FRM:F2")));
    click(window, control::CANCEL);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(presenter.shown().empty());
}

}  // namespace
}  // namespace kv::test
