/*
 * Pins the FORMA1 and ANIM record layouts field by field: number, name, offset, kind and width.
 * Each check also requires lookup by name and lookup by number to return the same definition.
 * Named FORMA1 fields are listed outright, while its repeated table rows are generated from a rule
 * for each table and checked the same way. Further tests require the fields to tile each record
 * with no gaps, every name to carry its table's prefix and be unique ignoring case, and lookups
 * outside a layout to return null.
 */
#include "data/table_layouts.h"

#include <QSet>
#include <gtest/gtest.h>

namespace kv {
namespace {

using K = FieldKind;

// One expected field definition, written out in full.
struct Expected {
    int number;
    const char* name;
    int offset;
    FieldKind kind;
    int width;
};

// The ASSERT ends only this helper when a name is missing, so the test goes on to the remaining
// fields.
void expectField(const RecordLayout& layout, const Expected& e) {
    const FieldDef* f = layout.field(QString::fromLatin1(e.name));
    ASSERT_NE(f, nullptr) << e.name;
    EXPECT_EQ(f->number, e.number) << e.name;
    EXPECT_EQ(f->offset, e.offset) << e.name;
    EXPECT_EQ(f->kind, e.kind) << e.name;
    EXPECT_EQ(f->width, e.width) << e.name;
    // Comparing pointers proves that both lookups reach one shared definition, not two equal
    // copies.
    EXPECT_EQ(layout.field(e.number), f) << e.name;
}

// Each offset must equal the sum of the widths before it, and the total must equal the layout
// size: for ANIM, 5+3+15+15+10+20+12+30 = 110.
void expectContiguous(const RecordLayout& layout) {
    int offset = 0;
    for (const FieldDef& f : layout.fields()) {
        EXPECT_EQ(f.offset, offset) << f.name.toStdString();
        offset += f.width;
    }
    EXPECT_EQ(offset, layout.size());
}

TEST(TableLayouts, Forma1NamedFields) {
    // The gaps in numbering are covered elsewhere: fields 28 to 87 by the table rows, and 99 to
    // 104 by the loop below.
    const Expected fields[] = {
        {1, "FRM:NOMSV", 0, K::Decimal, 4},   {2, "FRM:DATAVV", 4, K::Date, 4},
        {3, "FRM:COMMENT", 8, K::Text, 9},    {4, "FRM:OPIS", 17, K::Text, 25},
        {5, "FRM:DAY", 42, K::Decimal, 2},    {6, "FRM:MES", 44, K::Text, 8},
        {7, "FRM:GOD", 52, K::Decimal, 2},    {8, "FRM:Z1", 54, K::Text, 37},
        {9, "FRM:Z2", 91, K::Text, 37},       {10, "FRM:Z3", 128, K::Text, 37},
        {11, "FRM:Z4", 165, K::Text, 37},     {12, "FRM:F1", 202, K::Text, 17},
        {13, "FRM:F2", 219, K::Text, 72},     {14, "FRM:F3", 291, K::Text, 72},
        {15, "FRM:F4", 363, K::Text, 27},     {16, "FRM:F5", 390, K::Text, 26},
        {17, "FRM:F6", 416, K::Text, 25},     {18, "FRM:F7", 441, K::Text, 53},
        {19, "FRM:F8", 494, K::Text, 72},     {20, "FRM:F9", 566, K::Text, 72},
        {21, "FRM:F10", 638, K::Text, 30},    {22, "FRM:F11", 668, K::Text, 72},
        {23, "FRM:F12", 740, K::Text, 72},    {24, "FRM:F13", 812, K::Text, 25},
        {25, "FRM:F14", 837, K::Text, 35},    {26, "FRM:F15", 872, K::Text, 72},
        {27, "FRM:F16", 944, K::Text, 62},    {88, "FRM:F32", 2026, K::Text, 54},
        {89, "FRM:F33", 2080, K::Text, 72},   {90, "FRM:F34", 2152, K::Text, 29},
        {91, "FRM:F35", 2181, K::Text, 2},    {92, "FRM:F351", 2183, K::Text, 8},
        {93, "FRM:F352", 2191, K::Text, 4},   {94, "FRM:F36", 2195, K::Text, 71},
        {95, "FRM:F37", 2266, K::Text, 65},   {96, "FRM:F38", 2331, K::Text, 72},
        {97, "FRM:F39", 2403, K::Text, 63},   {98, "FRM:F40", 2466, K::Text, 72},
        {105, "FRM:F47", 2970, K::Text, 39},  {106, "FRM:F48", 3009, K::Text, 39},
        {107, "FRM:F49", 3048, K::Text, 39},  {108, "FRM:F50", 3087, K::Text, 39},
    };
    for (const Expected& e : fields) expectField(forma1Layout(), e);
    // k from 1 to 6 gives FRM:F41 to FRM:F46, numbers 99 to 104, each 72 wide; FRM:F43, for
    // example, sits at 2538 + 144 = 2682.
    for (int k = 1; k <= 6; ++k) {
        const QByteArray name = "FRM:F" + QByteArray::number(40 + k);
        expectField(forma1Layout(), {98 + k, name.constData(), 2538 + 72 * (k - 1), K::Text, 72});
    }
}

TEST(TableLayouts, Forma1TableRowsFollowTheirRule) {
    struct Rows {
        int count;
        // A row's first field is FRM:F<n>, and the three after it add the suffix 1, 2 or 3.
        int firstN;       // the first row is named FRM:F<firstN>
        int firstNumber;  // field number of its first field
        int firstOffset;
        int rowBytes;
        int widths[4];  // Fn, Fn1, Fn2, Fn3
    };
    // The laboratory rows end where the immunisations begin (1468), and those
    // where FRM:F32 does (2026).
    const Rows tables[] = {
        {6, 17, 28, 1006, 77, {21, 16, 18, 22}},  // laboratory tests
        {9, 23, 52, 1468, 62, {40, 2, 18, 2}},    // immunisations and treatments
    };
    for (const Rows& t : tables) {
        for (int row = 0; row < t.count; ++row) {
            // The row's first offset comes from the rule, and the sub-fields then follow one
            // another by their widths.
            int offset = t.firstOffset + t.rowBytes * row;
            for (int sub = 0; sub < 4; ++sub) {
                // Lab row 5, sub-field 3 is FRM:F223: its number is 28 + 20 + 3 = 51 and its
                // offset is 1006 + 385 + 21 + 16 + 18 = 1446, with width 22.
                QByteArray name = "FRM:F" + QByteArray::number(t.firstN + row);
                if (sub > 0) name += QByteArray::number(sub);
                expectField(forma1Layout(),
                            {t.firstNumber + 4 * row + sub, name.constData(), offset, K::Text, t.widths[sub]});
                offset += t.widths[sub];
            }
        }
    }
}

TEST(TableLayouts, AnimFields) {
    const Expected fields[] = {
        {1, "ANI:NFORM", 0, K::Decimal, 5}, {2, "ANI:NPP", 5, K::Decimal, 3},
        {3, "ANI:KICHKA", 8, K::Text, 15},  {4, "ANI:INVENT", 23, K::Text, 15},
        {5, "ANI:POL", 38, K::Text, 10},    {6, "ANI:PORODA", 48, K::Text, 20},
        {7, "ANI:VOSRAST", 68, K::Text, 12}, {8, "ANI:PRIM", 80, K::Text, 30},
    };
    for (const Expected& e : fields) expectField(animLayout(), e);
}

TEST(TableLayouts, SizesCountsAndContiguity) {
    EXPECT_EQ(forma1Layout().tableName(), QStringLiteral("FORMA1"));
    EXPECT_EQ(forma1Layout().prefix(), QStringLiteral("FRM"));
    EXPECT_EQ(forma1Layout().size(), 3126);
    // The 108 fields are 27 named first, 24 lab fields, 36 immunisation fields, 11 numbered 88 to
    // 98, 6 generated ones and 4 at the end.
    EXPECT_EQ(forma1Layout().fields().size(), 108u);
    expectContiguous(forma1Layout());

    EXPECT_EQ(animLayout().tableName(), QStringLiteral("ANIM"));
    EXPECT_EQ(animLayout().prefix(), QStringLiteral("ANI"));
    EXPECT_EQ(animLayout().size(), 110);
    EXPECT_EQ(animLayout().fields().size(), 8u);
    expectContiguous(animLayout());

    for (const RecordLayout* layout : {&forma1Layout(), &animLayout()}) {
        QSet<QString> names;
        for (const FieldDef& f : layout->fields()) {
            // Every name must start with the layout's prefix and a colon.
            EXPECT_TRUE(f.name.startsWith(layout->prefix() + u':')) << f.name.toStdString();
            // Names are upper-cased before counting, so two names differing only in case count as
            // duplicates, in keeping with lookup ignoring case.
            names.insert(f.name.toUpper());
        }
        EXPECT_EQ(names.size(), qsizetype(layout->fields().size())) << "names must be unique";
    }
}

TEST(TableLayouts, Lookup) {
    // Lookup by name ignores case.
    EXPECT_EQ(forma1Layout().field(u"frm:nomsv"), forma1Layout().field(1));
    // Number 51 matches the table-row rule traced above.
    EXPECT_EQ(forma1Layout().field(u"Frm:F223")->number, 51);
    EXPECT_EQ(forma1Layout().field(u"FRM:NOSUCH"), nullptr);
    // A name with another table's prefix is not found in this layout.
    EXPECT_EQ(forma1Layout().field(u"ANI:NFORM"), nullptr);
    // Numbers run from 1 to the field count, so 0 and 109 in FORMA1, and 9 in ANIM, give null.
    EXPECT_EQ(forma1Layout().field(0), nullptr);
    EXPECT_EQ(forma1Layout().field(109), nullptr);
    EXPECT_EQ(animLayout().field(9), nullptr);
}

TEST(TableLayouts, NumberConstantsNameTheirFields) {
    // Each number constant must name the field that the layout gives at that number.
    const std::pair<int, const char16_t*> forma1[] = {
        {FRM_NOMSV, u"FRM:NOMSV"}, {FRM_DATAVV, u"FRM:DATAVV"}, {FRM_COMMENT, u"FRM:COMMENT"},
        {FRM_OPIS, u"FRM:OPIS"},   {FRM_DAY, u"FRM:DAY"},       {FRM_MES, u"FRM:MES"},
        {FRM_GOD, u"FRM:GOD"},     {FRM_Z1, u"FRM:Z1"},         {FRM_Z2, u"FRM:Z2"},
        {FRM_Z3, u"FRM:Z3"},       {FRM_Z4, u"FRM:Z4"},         {FRM_F49, u"FRM:F49"},
        {FRM_F50, u"FRM:F50"},
    };
    for (auto [number, name] : forma1) EXPECT_EQ(forma1Layout().field(number)->name, QString::fromUtf16(name));
    const std::pair<int, const char16_t*> anim[] = {
        {ANI_NFORM, u"ANI:NFORM"}, {ANI_NPP, u"ANI:NPP"},         {ANI_KICHKA, u"ANI:KICHKA"},
        {ANI_INVENT, u"ANI:INVENT"}, {ANI_POL, u"ANI:POL"},       {ANI_PORODA, u"ANI:PORODA"},
        {ANI_VOSRAST, u"ANI:VOSRAST"}, {ANI_PRIM, u"ANI:PRIM"},
    };
    for (auto [number, name] : anim) EXPECT_EQ(animLayout().field(number)->name, QString::fromUtf16(name));
}

}  // namespace
}  // namespace kv
