/*
 * Checks RecordBuffer against the FORMA1 and ANIM layouts. A cleared record has spaces in its text
 * fields and zero bytes in all others. Every field is reached at its layout offset whether it is
 * named by number, by name or by definition. Text is cut to fit its field or refused, decimals
 * keep their last digits, and whole records are accepted only at their exact size. Views taken
 * with ref stay bound to the buffer's own storage through assignment, while copies get storage of
 * their own.
 */
#include "data/record_buffer.h"
#include "data/table_layouts.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

QByteArray bytesOf(const RecordBuffer& buffer, FieldKey field) {
    return buffer.fieldBytes(field).toByteArray();
}

TEST(RecordBuffer, ClearedTextIsSpacesAndNumbersAreZero) {
    RecordBuffer frm(forma1Layout());
    // 3126 is the FORMA1 layout size.
    ASSERT_EQ(frm.bytes().size(), 3126);
    for (const FieldDef& f : forma1Layout().fields()) {
        const char fill = f.kind == FieldKind::Text ? ' ' : '\0';
        EXPECT_EQ(bytesOf(frm, f), QByteArray(f.width, fill)) << f.name.toStdString();
    }

    // The cleared buffer is kept as a baseline, and after number, date and text writes, clear must
    // restore it byte for byte.
    const RecordBuffer fresh = frm;
    frm.setNumber(FRM_NOMSV, 5);
    frm.setDate(FRM_DATAVV, 76778);
    frm.setText("FRM:F50", u"Иванов");
    EXPECT_NE(frm, fresh);
    frm.clear();
    EXPECT_EQ(frm, fresh);
}

TEST(RecordBuffer, FieldsLandAtTheirOffsetsAndLeaveTheirNeighboursAlone) {
    RecordBuffer frm(forma1Layout());
    frm.setNumber(FRM_NOMSV, 1234);
    frm.setDate(FRM_DATAVV, 0x01020304);
    ASSERT_TRUE(frm.setText(FRM_COMMENT, u"Испорчено"));
    ASSERT_TRUE(frm.setText("FRM:F223", u"отрицательный"));

    const QByteArray record = frm.bytes().toByteArray();
    // The number 1234 appears as digits packed into the low bytes (00 00 12 34), while the date
    // 0x01020304 is stored low byte first.
    EXPECT_EQ(record.left(8), QByteArray("\x00\x00\x12\x34\x04\x03\x02\x01", 8));
    // The 9-letter comment fills the 9-byte field at one byte per letter, so there is no padding.
    EXPECT_EQ(record.mid(8, 9), QByteArray("\xC8\xF1\xEF\xEE\xF0\xF7\xE5\xED\xEE"));
    EXPECT_EQ(record.mid(17, 25), QByteArray(25, ' '));  // FRM:OPIS untouched
    // FRM:F223 sits at offset 1446 and is 22 bytes wide: the 13-letter word is followed by 9
    // spaces.
    EXPECT_EQ(record.mid(1446, 22), QByteArray("\xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xFB\xE9") + QByteArray(9, ' '));
    EXPECT_EQ(record.mid(1468, 40), QByteArray(40, ' '));  // FRM:F23 untouched

    EXPECT_EQ(frm.number(FRM_NOMSV), 1234);
    EXPECT_EQ(frm.date(FRM_DATAVV), 0x01020304);
    EXPECT_EQ(frm.text(FRM_COMMENT), QString::fromUtf16(u"Испорчено"));
}

TEST(RecordBuffer, DefinitionNameAndNumberReachTheSameField) {
    RecordBuffer ani(animLayout());
    const FieldDef& npp = *animLayout().field(ANI_NPP);
    ani.setNumber(npp, 42);
    // Field names are matched without regard to case.
    EXPECT_EQ(ani.number("ani:npp"), 42);
    EXPECT_EQ(ani.number(QStringLiteral("ANI:NPP")), 42);
    EXPECT_EQ(ani.number(ANI_NPP), 42);
}

TEST(RecordBuffer, TextIsCutToTheFieldOrRefusedWhole) {
    RecordBuffer frm(forma1Layout());
    EXPECT_TRUE(frm.setText("FRM:F35", u"123"));
    // FRM:F35 is 2 bytes wide, so "123" is cut to "12", and the cut still counts as success.
    EXPECT_EQ(frm.text("FRM:F35"), QStringLiteral("12"));

    EXPECT_TRUE(frm.setText("FRM:F48", u"Петров П.П."));
    const RecordBuffer before = frm;
    // A character the field's encoding cannot hold makes setText return false and leaves the whole
    // record unchanged.
    EXPECT_FALSE(frm.setText("FRM:F48", u"Łukasz"));
    EXPECT_EQ(frm, before);

    // setTextBytes stores raw bytes and pads the rest with spaces: 3 bytes and 5 spaces fill the
    // 8-byte field.
    frm.setTextBytes("FRM:MES", QByteArray("\xEC\xE0\xFF"));
    EXPECT_EQ(frm.text(FRM_MES), QString::fromUtf16(u"мая"));
    EXPECT_EQ(bytesOf(frm, FRM_MES), QByteArray("\xEC\xE0\xFF     "));
}

TEST(RecordBuffer, NumbersKeepTheirLastDigits) {
    RecordBuffer frm(forma1Layout());
    frm.setNumber(FRM_GOD, 2011);
    // The 2-byte field reads back at most three digits, so 2011 gives 11 while 1999 keeps 999.
    EXPECT_EQ(frm.number(FRM_GOD), 11);
    frm.setNumber(FRM_GOD, 1999);
    EXPECT_EQ(frm.number(FRM_GOD), 999);
    frm.setNumber(FRM_NOMSV, 123456789);
    // The 4-byte field keeps seven digits: 123456789 gives 3456789.
    EXPECT_EQ(frm.number(FRM_NOMSV), 3456789);
}

TEST(RecordBuffer, ViewsWriteIntoTheBufferAndSurviveAssignment) {
    RecordBuffer frm(forma1Layout());
    // A ref carries the field's kind and width and points into the buffer's bytes.
    text::ValueRef nomsv = frm.ref(FRM_NOMSV);
    text::ValueRef f2 = frm.ref("FRM:F2");
    EXPECT_EQ(nomsv.kind, FieldKind::Decimal);
    EXPECT_EQ(nomsv.width, 4);
    EXPECT_EQ(f2.width, 72);

    nomsv.setNumber(77);
    EXPECT_TRUE(f2.setText(u"ООО Рога"));
    EXPECT_EQ(frm.number(FRM_NOMSV), 77);
    EXPECT_EQ(frm.text("FRM:F2"), QString::fromUtf16(u"ООО Рога"));

    // Loading another record into the buffer (as a list does) keeps the views bound.
    RecordBuffer other(forma1Layout());
    other.setNumber(FRM_NOMSV, 88);
    RecordBuffer copy = frm;
    // The checks below need the assignment to overwrite frm's existing storage, because the views
    // were taken on that storage.
    frm = other;
    EXPECT_EQ(nomsv.number(), 88);
    EXPECT_EQ(f2.text(), QString());
    EXPECT_EQ(copy.number(FRM_NOMSV), 77);  // the copy has storage of its own
    copy.setNumber(FRM_NOMSV, 99);
    // A write to the copy reaches neither frm nor the views bound to it.
    EXPECT_EQ(nomsv.number(), 88);
}

TEST(RecordBuffer, WholeRecordInAndOut) {
    RecordBuffer ani(animLayout());
    QByteArray record(110, ' ');
    // ANI:NFORM is the 5-byte decimal at the front of the 110-byte ANIM record.
    record.replace(0, 5, QByteArray("\x00\x00\x01\x23\x45", 5));
    EXPECT_TRUE(ani.setBytes(record));
    EXPECT_EQ(ani.number(ANI_NFORM), 12345);
    EXPECT_EQ(ani.bytes(), QByteArrayView(record));

    // Records one byte short or one byte long are refused, and the buffer keeps what it held.
    EXPECT_FALSE(ani.setBytes(record.left(109)));
    EXPECT_FALSE(ani.setBytes(record + ' '));
    EXPECT_EQ(ani.bytes(), QByteArrayView(record));
}

TEST(RecordBufferDeathTest, MisnamedOrMistypedFieldsStopTheProgram) {
    // The threadsafe style re-runs the test binary for each death test instead of forking the
    // running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordBuffer frm(forma1Layout());
    EXPECT_DEATH(frm.text("FRM:NOSUCH"), "FORMA1 has no field FRM:NOSUCH");
    EXPECT_DEATH(frm.number(0), "has no field number 0");
    EXPECT_DEATH(frm.text(FRM_NOMSV), "FRM:NOMSV is a decimal field, used as text");
    EXPECT_DEATH(frm.setDate("FRM:F2", 4), "FRM:F2 is a text field, used as date");
    // A definition taken from another layout is refused, and the message names this buffer's
    // table.
    EXPECT_DEATH(frm.number(*animLayout().field(ANI_NFORM)), "FORMA1 has no field ANI:NFORM");
}

}  // namespace
}  // namespace kv
