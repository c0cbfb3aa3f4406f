// Report layouts as data: what the parser reads, and the mistakes it names.
#include "platform/report/report_layout.h"
#include "tests/report/report_fixture.h"

#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

// A list with everything a layout can declare: a page header at its own
// place, a break group with its footer, lines, a box, constants, a count.
const char* const kList = R"({"report": {
  "title": "anim Report", "bottom": 290, "right": 200, "area": [10, 67, 193, 258], "font": {"name": "Arial CYR", "size": 9},
  "bands": [
    {"kind": "header", "number": 1, "label": "?HEADER", "at": [10, 6, 193, 61], "font": {"size": 8}, "controls": [
      {"number": 2, "label": "?Z1", "kind": "text", "use": "Z1", "at": [19, 9, 101, 5], "picture": "s48",
       "font": {"size": 11, "weight": 700}},
      {"number": 3, "kind": "text", "text": "№", "at": [79, 49, 7, 5], "align": "center", "transparent": true},
      {"number": 4, "kind": "text", "use": "NFORM", "at": [87, 49], "picture": "n_9b", "align": "right", "indent": 1},
      {"number": 5, "kind": "box", "at": [19, 55, 172, 6]}]},
    {"kind": "break", "use": "ANI:NFORM", "label": "?BREAK1", "bands": [
      {"kind": "detail", "number": 18, "label": "?DETAIL", "at": [0, 0, 191, 6], "controls": [
        {"number": 19, "kind": "line", "at": [19, 0, 0, 6]},
        {"number": 20, "kind": "text", "use": "ANI:NPP", "at": [32, 1], "picture": "n_5b", "align": "right", "indent": 1}]},
      {"kind": "footer", "at": [0, 0, null, 17], "controls": [
        {"number": 28, "kind": "text", "use": "P3", "at": [117, 6, 64, 5], "picture": "s36", "align": "right"},
        {"number": 29, "kind": "count", "at": [161, 2], "picture": "n_6b", "align": "right"}]}]}]}})";

// Reads kList, the layout with every kind of declaration, and checks the values the parser derives
// as well as those it copies; kList declares no sheet height, so the 297 checked below comes from
// the parser alone.
TEST(ReportLayout, ReadsBandsControlsAndTheBindingOrder) {
    const ReportLayout layout = layoutOf(kList);
    EXPECT_EQ(layout.title, QStringLiteral("anim Report"));
    EXPECT_EQ(layout.sheetHeight, 297);
    EXPECT_EQ(layout.usableBottom(), 290);
    // The area's end is its y plus its height, 67 + 258, cut back to the usable bottom when it
    // runs past it, as here, or to the sheet's edge when no bottom is given, as in bare below.
    EXPECT_EQ(layout.areaBottom(), 290) << "the declared area runs to 325 mm, past the usable bottom";
    EXPECT_EQ(layout.usableRight(), 200);
    const ReportLayout bare =
        layoutOf(R"({"report": {"area": [0, 67, 210, 258], "bands": [{"kind": "detail", "at": [0, 0, 210, 6]}]}})");
    EXPECT_EQ(bare.areaBottom(), 297) << "without a usable bottom, the area ends at the sheet's edge";
    EXPECT_EQ(bare.usableRight(), 210) << "without a right line, texts of default size may reach the sheet's edge";
    // Counted from the area's left at 10 and the band's at 5, the text starts at 170 mm and its 40
    // mm width ends it at 210, the sheet's edge; the same band with a count 5 mm further right is
    // rejected in the mistakes test.
    EXPECT_NO_THROW(layoutOf(R"({"report": {"area": [10, 67, 193, 200], "bands": [{"kind": "detail",
        "at": [5, 0, null, 10], "controls": [{"kind": "text", "text": "B", "at": [155, 1, 40, 5]}]}]}})"))
        << "a text's box may end at the sheet's edge";
    // The header keeps its own place on the sheet: its y of 6 is taken from its "at" as declared,
    // not moved into the report area that starts at 67.
    ASSERT_TRUE(layout.header);
    EXPECT_EQ(layout.header->y, 6);
    ASSERT_EQ(layout.groups.size(), 1u);
    ASSERT_TRUE(layout.groups[0].footer);
    EXPECT_FALSE(layout.groups[0].footer->width) << "a footer spans the report area";
    // detail() finds band 18 although it is nested in the break group; 19 is only a control's
    // number inside that band, so no band answers to it.
    ASSERT_NE(layout.detail(18), nullptr);
    EXPECT_EQ(layout.detail(19), nullptr);

    // uses lists each variable a control or break names, in the order the layout declares them:
    // the break's ANI:NFORM falls between the header's NFORM and its detail band's ANI:NPP. The
    // literal text and the count name none and add no entry; a run's bindings are checked against
    // this order.
    QStringList uses;
    for (const UseSlot& slot : layout.uses) uses << slot.name;
    EXPECT_EQ(uses, QStringList({"Z1", "NFORM", "ANI:NFORM", "ANI:NPP", "P3"}));

    const ReportControl& z1 = layout.header->controls[0];
    EXPECT_EQ(z1.font, (ReportFont{"Arial CYR", 11, 700, false})) << "the control's size and weight over the report's name";
    // Control 4 sets no font of its own, so it takes the header band's size of 8 over the report's
    // 9, and a weight of 400 that neither declares.
    const ReportControl& number = layout.header->controls[2];
    EXPECT_EQ(number.font, (ReportFont{"Arial CYR", 8, 400, false})) << "the header band's size";
    // Given only two numbers in its at, the control has no width.
    EXPECT_FALSE(number.at.width);
    EXPECT_EQ(number.align, Align::Right);
    EXPECT_EQ(number.indent, 1);
    EXPECT_TRUE(layout.header->controls[1].transparent);
    EXPECT_EQ(layout.groups[0].footer->controls[1].kind, ControlKind::Count);
}

// Each case is a layout with one mistake, paired with a piece of the message it must raise; the
// message names where the mistake lies, from the band's kind and number to the control's number
// and label.
TEST(ReportLayout, NamesTheLayoutAndControlOfEachMistake) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {R"({"window": {}})", "no \"report\" object"},
        {R"({"report": {"area": [0, 0, 210], "bands": []}})", "\"area\" must be"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": []}})", "no detail band"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "label": "?X", "kind": "circle", "at": [1, 1]}]}]}})",
         "detail band 1, control 7 (?X): unknown control kind \"circle\""},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "kind": "text", "use": "A", "picture": "q9", "at": [1, 1]}]}]}})",
         "control 7: unknown picture \"q9\""},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "kind": "text", "use": "A", "text": "B", "at": [1, 1]}]}]}})",
         "control 7: a text control prints either a variable"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "kind": "count", "picture": "s5", "at": [1, 1]}]}]}})",
         "control 7: a count needs a number picture"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "kind": "text", "text": "B", "at": [1, 8, 5, 5]}]}]}})",
         "control 7: lies outside its band"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10],
            "controls": [{"number": 7, "kind": "text", "text": "B", "at": [1, 1, 1, 5], "indent": 1}]}]}})",
         "control 7: its width leaves no room past its indent"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "header", "number": 1, "at": [10, 6, 193, 20],
            "controls": [{"number": 7, "kind": "text", "text": "B", "at": [150, 1, 60, 5]}]},
            {"kind": "detail", "number": 2, "at": [0, 0, 210, 10]}]}})",
         "header band 1, control 7: does not lie on the sheet"},
        {R"({"report": {"area": [10, 67, 193, 200], "bands": [{"kind": "detail", "number": 1, "at": [5, 0, null, 10],
            "controls": [{"number": 7, "kind": "count", "picture": "n_6", "at": [160, 1, 40, 5]}]}]}})",
         "detail band 1, control 7: does not lie on the sheet"},
        {R"({"report": {"area": [10, 67, 193, 200], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, null, 10],
            "controls": [{"number": 7, "kind": "text", "use": "A", "at": [200, 1]}]}]}})",
         "detail band 1, control 7: does not lie on the sheet"},
        {R"({"report": {"right": 200, "area": [10, 67, 193, 200], "bands": [{"kind": "detail", "number": 1,
            "at": [0, 0, null, 10], "controls": [{"number": 7, "kind": "text", "use": "A", "at": [190, 1]}]}]}})",
         "detail band 1, control 7: does not lie on the sheet"},
        {R"({"report": {"area": [10, 67, 193, 200], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, null, 10],
            "controls": [{"number": 7, "kind": "text", "text": "B", "at": [-11, 1, 20, 5]}]}]}})",
         "detail band 1, control 7: does not lie on the sheet"},
        {R"({"report": {"area": [10, 67, 193, 258], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 240]}]}})",
         "detail band 1: the band is taller than the report area on the sheet"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "detail", "number": 1, "at": [0, 0, 210, 10]},
            {"kind": "break", "use": "Z2", "bands": []}]}})",
         "a break group holds either detail bands or one break group"},
        {R"({"report": {"area": [0, 0, 210, 297], "bands": [{"kind": "footer", "at": [0, 0, null, 8]}]}})",
         "one footer per break group"},
        {R"({"report": {"area": [0, 0, 210, 297], "font": {"size": 0}, "bands": []}})",
         "report font: the font needs a size above 0"},
    };
    // Every case must throw ReportError; an accepted layout is recorded with ADD_FAILURE so the
    // remaining cases still run, and any other exception escapes the loop and fails the test.
    for (const auto& [json, expected] : cases) {
        try {
            layoutOf(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ReportError& error) {
            const QString message = QString::fromUtf8(error.what());
            // Messages begin with the layout's name as layoutOf gives it, then the place, then the
            // mistake. In the taller-band case the area starts at 67, so only 297 − 67 = 230 mm of
            // it lie on the sheet, less than the band's 240.
            EXPECT_TRUE(message.startsWith(QLatin1String("Report layout fixture.json")) &&
                        message.contains(QLatin1String(expected)))
                << message.toStdString() << "\n  expected: " << expected;
        }
    }
}

}  // namespace
}  // namespace kv::report::test
