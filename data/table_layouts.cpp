/*
 * Declares the FORMA1 and ANIM record layouts. The certificate's fields are built from a fixed
 * head, runs of prefixed text fields, and repeated four-field table rows. Each layout is built
 * once, on its first call, and kept for the program's life.
 */
#include "data/table_layouts.h"

#include "platform/text/day_number.h"

namespace kv {
namespace {

struct TextField {
    const char* name;  // without the prefix
    int width;         // bytes
};

void addText(std::vector<FieldDecl>& fields, std::initializer_list<TextField> texts) {
    for (const TextField& t : texts)
        fields.push_back({QStringLiteral("FRM:") + QLatin1String(t.name), FieldKind::Text, t.width});
}

// A table row named by n holds the fields Fn, Fn1, Fn2 and Fn3 with these widths.
void addRows(std::vector<FieldDecl>& fields, int firstN, int lastN, const int (&widths)[4]) {
    // Each n adds four fields whose widths are taken by position. For example, n = 17 gives
    // FRM:F17, F171, F172 and F173 of 21, 16, 18 and 22 bytes, 77 in all. Rows 17..22 therefore
    // take 462 bytes, and rows 23..31 take 9 × 62 = 558 bytes.
    for (int n = firstN; n <= lastN; ++n)
        for (int sub = 0; sub < 4; ++sub) {
            QString name = QStringLiteral("FRM:F%1").arg(n);
            if (sub > 0) name += QString::number(sub);
            fields.push_back({name, FieldKind::Text, widths[sub]});
        }
}

std::vector<FieldDecl> forma1Fields() {
    // The head's order fixes the offsets: FRM:NOMSV has 4 bytes at offset 0, and FRM:DATAVV
    // follows at offset 4 with text::kDateBytes bytes.
    std::vector<FieldDecl> fields = {
        {QStringLiteral("FRM:NOMSV"), FieldKind::Decimal, 4},
        {QStringLiteral("FRM:DATAVV"), FieldKind::Date, text::kDateBytes},
        {QStringLiteral("FRM:COMMENT"), FieldKind::Text, 9},
        {QStringLiteral("FRM:OPIS"), FieldKind::Text, 25},
        {QStringLiteral("FRM:DAY"), FieldKind::Decimal, 2},
        {QStringLiteral("FRM:MES"), FieldKind::Text, 8},
        {QStringLiteral("FRM:GOD"), FieldKind::Decimal, 2},
    };
    addText(fields, {{"Z1", 37}, {"Z2", 37}, {"Z3", 37}, {"Z4", 37},
                     {"F1", 17}, {"F2", 72}, {"F3", 72}, {"F4", 27}, {"F5", 26}, {"F6", 25},
                     {"F7", 53}, {"F8", 72}, {"F9", 72}, {"F10", 30}, {"F11", 72}, {"F12", 72},
                     {"F13", 25}, {"F14", 35}, {"F15", 72}, {"F16", 62}});
    // Laboratory tests: disease, date, method, result.
    addRows(fields, 17, 22, {21, 16, 18, 22});
    // Immunisations (F23..F28) and treatments (F29..F31): disease, day, month, year.
    addRows(fields, 23, 31, {40, 2, 18, 2});
    // These follow the F31 row and are separate text fields, not a table row; F35, F351 and F352
    // take 2, 8 and 4 bytes.
    addText(fields, {{"F32", 54}, {"F33", 72}, {"F34", 29}, {"F35", 2}, {"F351", 8},
                     {"F352", 4}, {"F36", 71}, {"F37", 65}, {"F38", 72}, {"F39", 63},
                     {"F40", 72}, {"F41", 72}, {"F42", 72}, {"F43", 72}, {"F44", 72},
                     {"F45", 72}, {"F46", 72}, {"F47", 39}, {"F48", 39}, {"F49", 39},
                     {"F50", 39}});
    return fields;
}

}  // namespace

const RecordLayout& forma1Layout() {
    // A function-local static, initialised once on the first call in a thread-safe way, so
    // FieldDef pointers into it stay valid for the whole program.
    static const RecordLayout layout(QStringLiteral("FORMA1"), QStringLiteral("FRM"), forma1Fields());
    return layout;
}

const RecordLayout& animLayout() {
    // The ANIM fields add up to 5+3+15+15+10+20+12+30 = 110 bytes, with ANI:NFORM at offset 0.
    static const RecordLayout layout(QStringLiteral("ANIM"), QStringLiteral("ANI"),
                                     {
                                         {QStringLiteral("ANI:NFORM"), FieldKind::Decimal, 5},
                                         {QStringLiteral("ANI:NPP"), FieldKind::Decimal, 3},
                                         {QStringLiteral("ANI:KICHKA"), FieldKind::Text, 15},
                                         {QStringLiteral("ANI:INVENT"), FieldKind::Text, 15},
                                         {QStringLiteral("ANI:POL"), FieldKind::Text, 10},
                                         {QStringLiteral("ANI:PORODA"), FieldKind::Text, 20},
                                         {QStringLiteral("ANI:VOSRAST"), FieldKind::Text, 12},
                                         {QStringLiteral("ANI:PRIM"), FieldKind::Text, 30},
                                     });
    return layout;
}

}  // namespace kv
