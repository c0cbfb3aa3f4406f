/*
 * Shared helpers for the report tests. A thread fixture opens the tables and stores animals and
 * certificates. Layout helpers turn a layout's use slots into names or variables, and runToEnd
 * drives a ReportRun step by step, recording what it showed. The remaining helpers read pages or
 * pdftotext words: they pick out a page's texts, find where a word was printed, and check each
 * text item against its box, alignment and baseline.
 */
#include "tests/report/report_fixture.h"

#include "data/table_layouts.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report_fonts.h"
#include "platform/window/layout.h"
#include "tests/store/station.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace kv::report::test {

// ASSERT in a void function ends only this function on failure, so a test calling it goes on with
// unopened tables unless it checks for a fatal failure itself.
void ThreadFixture::openTables() { ASSERT_EQ(tables.RELATE_ANIM->OPEN(), store::Outcome::Done); }

// Clearing the buffer first keeps fields of the previous animal out of this one. An empty name
// becomes a name numbered by npp. The record's bytes are then stored under ANIM with nform as the
// key, without going through the tables' insert.
store::Position ThreadFixture::addAnimal(qint64 nform, qint64 npp, const QString& name) {
    tables.ANI_RECORD.clear();
    tables.ANI_RECORD.setNumber(ANI_NFORM, nform);
    tables.ANI_RECORD.setNumber(ANI_NPP, npp);
    tables.ANI_RECORD.setText(ANI_KICHKA, name.isEmpty() ? QStringLiteral("Зорька %1").arg(npp) : name);
    return store::test::storeAsItIs(QStringLiteral("ANIM"), nform,
                                    tables.ANI_RECORD.bytes().toByteArray());
}

// EXPECT rather than ASSERT, so a refused insert is reported and the test carries on.
void ThreadFixture::addCertificate() { EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done); }

ReportLayout layoutOf(const char* json) {
    return parseReportLayout(QByteArray(json), QStringLiteral("fixture.json"), QStringLiteral("fixture"));
}

ProgressLook standardProgress(const QString& caption) {
    return {caption, QStringLiteral("Arial"), 8, QStringLiteral("Cancel"), QStringLiteral("Cancel Report"),
            QStringLiteral("WACANCEL")};
}

// The layout is the one stored under the procedure's name. An empty x means the window is centred.
// Controls are numbered from 1: the bar, two centred texts and the Cancel button.
void expectProgressWindow(const QString& procedure, const ProgressLook& look) {
    const std::string where = procedure.toStdString();
    const window::WindowLayout progress = window::loadLayout(procedure);
    EXPECT_EQ(progress.caption, look.caption) << where;
    EXPECT_FALSE(progress.x) << where << ": centred until a position is kept";
    EXPECT_EQ(std::pair(progress.width, progress.height), std::pair(142, 59)) << where;
    EXPECT_EQ(progress.font.name, look.fontName) << where;
    EXPECT_EQ(progress.font.pointSize, look.fontSize) << where;
    ASSERT_EQ(progress.controls.size(), 4u) << where;
    EXPECT_EQ(progress.control(1)->type, window::TYPE_Progress) << where;
    EXPECT_EQ(progress.control(2)->alignment, window::Alignment::Center) << where;
    EXPECT_EQ(progress.control(3)->alignment, window::Alignment::Center) << where;
    const window::ControlLayout& cancel = *progress.control(4);
    EXPECT_EQ(cancel.text, look.cancel) << where;
    EXPECT_EQ(cancel.tip, look.tip) << where;
    EXPECT_EQ(cancel.icon, look.icon) << where;
}

QStringList boundNames(const ReportLayout& layout) {
    QStringList names;
    for (const UseSlot& slot : layout.uses) names << slot.name;
    return names;
}

// Variables come in the order of layout.uses, so the i-th variable answers the i-th slot. Each
// name is looked up in programWide: a hit binds that value as a program variable, and a miss makes
// it a field of the record.
std::vector<Variable> layoutVariables(const ReportLayout& layout, const QHash<QString, text::ValueRef>& programWide) {
    std::vector<Variable> variables;
    for (const UseSlot& slot : layout.uses) {
        const auto global = programWide.constFind(slot.name);
        variables.push_back(global == programWide.constEnd() ? Variable::field(slot.name)
                                                             : Variable::program(slot.name, *global));
    }
    return variables;
}

// Each step gets an hour and recordsPerStep records, so in a test the record count is what ends a
// step. pages are taken only when the run completed and stay empty otherwise.
Trace runToEnd(ReportRun& run, int recordsPerStep, const std::function<void(int step)>& between) {
    Trace trace;
    std::int64_t passed = 0;
    while (trace.end == ReportRun::State::Running) {
        trace.end = run.step({std::chrono::hours(1), recordsPerStep});
        ++trace.steps;
        // A percent is kept only when records passed, so a step that passes none adds nothing. For
        // example, if passed goes 0, 3, 3, 5, two percents are kept.
        if (run.passed() != passed) trace.percents.push_back(run.percent());
        passed = run.passed();
        if (between && trace.end == ReportRun::State::Running) between(trace.steps);
    }
    if (trace.end == ReportRun::State::Completed) trace.pages = run.takePages().pages;
    return trace;
}

QStringList textsOf(const Page& page) {
    QStringList texts;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text();
    return texts;
}

// Only text items whose control number matches are returned; lines and boxes are skipped.
std::vector<const TextItem*> itemsOf(const Page& page, int control) {
    std::vector<const TextItem*> items;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->control() == control) items.push_back(text);
    return items;
}

QStringList trimmedTextsOf(const std::vector<Page>& pages, int control) {
    QStringList texts;
    for (const Page& page : pages)
        for (const TextItem* item : itemsOf(page, control)) texts << item->text().trimmed();
    return texts;
}

// The test stops unless exactly one item has the control. A missing width compares the item's
// width with itself and so accepts any width. A missing height means one line of the item's font.
void expectTextAt(const Page& page, const TextSpot& spot, const std::string& where) {
    const auto items = itemsOf(page, spot.control);
    ASSERT_EQ(items.size(), 1u) << where;
    const TextItem& item = *items[0];
    EXPECT_EQ(item.text(), spot.text) << where;
    EXPECT_DOUBLE_EQ(item.box().left(), spot.x) << where;
    EXPECT_DOUBLE_EQ(item.box().top(), spot.y) << where;
    EXPECT_DOUBLE_EQ(item.box().width(), spot.width.value_or(item.box().width())) << where;
    EXPECT_DOUBLE_EQ(item.box().height(), spot.height.value_or(lineHeightMm(item.font()))) << where;
    EXPECT_EQ(item.font(), spot.font) << where;
    EXPECT_EQ(item.align(), spot.align) << where;
    EXPECT_EQ(item.indent(), spot.indent) << where;
}

// A text reaches at least one line of its font below its top, even when its box is shorter. A line
// counts by both of its ends. A page without items answers 0.
double lowestPoint(const Page& page) {
    double lowest = 0;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            lowest = std::max({lowest, text->box().bottom(), text->box().top() + lineHeightMm(text->font())});
        if (const auto* line = std::get_if<LineItem>(&item)) lowest = std::max({lowest, line->from.y(), line->to.y()});
        if (const auto* box = std::get_if<BoxItem>(&item)) lowest = std::max(lowest, box->rect.bottom());
    }
    return lowest;
}

std::vector<PdfWord> pdfWords(const QString& pdfPath) { return kv::test::readPdf(pdfPath).words; }

// A word is on the line when its top is within 2 mm of top and it overlaps the range (right edge
// past fromMm, left edge before toMm). The words are sorted by their left edges.
std::vector<PdfWord> wordsOnLine(const std::vector<PdfWord>& words, int page, double top, double fromMm, double toMm) {
    std::vector<PdfWord> line;
    std::copy_if(words.begin(), words.end(), std::back_inserter(line), [&](const PdfWord& word) {
        return word.page == page && std::abs(word.boxMm.top() - top) <= 2 && word.boxMm.right() > fromMm &&
               word.boxMm.left() < toMm;
    });
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.boxMm.left() < b.boxMm.left(); });
    return line;
}

// The ascent's share of the font's line height is scaled to the word's box. For example, a 4 mm
// box with an ascent of 3 mm in a 4 mm line puts the baseline 3 mm below the top, even when the
// word was drawn smaller.
double baselineOf(const PdfWord& word, const ReportFont& font) {
    return word.boxMm.top() + word.boxMm.height() * ascentMm(font) / lineHeightMm(font);
}

// Right-aligned text gives its last word at the box's right edge less the indent. Centred text
// gives its first word at the centre less half the whole text's width. Left-aligned text gives its
// first word at the left edge plus the indent.
ExpectedWord expectedWordOf(const TextItem& item) {
    const QStringList words = item.text().split(u' ', Qt::SkipEmptyParts);
    const double width = textWidthMm(item.font(), item.text());
    switch (item.align()) {
    case Align::Right: return {words.last(), item.box().right() - item.indent(), true};
    case Align::Center: return {words.first(), item.box().center().x() - width / 2, false};
    case Align::Left: break;
    }
    return {words.first(), item.box().left() + item.indent(), false};
}

const PdfWord* printedWordOf(const std::vector<PdfWord>& words, int page, const TextItem& item, double toleranceMm) {
    const ExpectedWord expected = expectedWordOf(item);
    const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
        const double edge = expected.right ? word.boxMm.right() : word.boxMm.left();
        return word.page == page && word.text == expected.word && std::abs(edge - expected.edge) <= toleranceMm &&
               std::abs(word.boxMm.top() - item.box().top()) <= 2;
    });
    return found == words.end() ? nullptr : &*found;
}

// Only the header, the detail bands and the group footers are looked at. A control counts when it
// is bound to a use slot (slot >= 0) or is a count.
std::set<int> boundControls(const ReportLayout& layout) {
    std::set<int> controls;
    auto add = [&](const ReportBand& band) {
        for (const ReportControl& c : band.controls)
            if (c.slot >= 0 || c.kind == ControlKind::Count) controls.insert(c.number);
    };
    if (layout.header) add(*layout.header);
    for (const ReportBand& band : layout.details) add(band);
    for (const BreakGroup& group : layout.groups)
        if (group.footer) add(*group.footer);
    return controls;
}

// The copy keeps the title and the sheet, and each text gets a page of its own. As a result, the
// text at index i lies on PDF page i, which the search below relies on.
std::set<int> expectEveryTextWholeInItsBox(const ReportPages& pages, const QString& pdfPath, double toleranceMm) {
    ReportPages alone{pages.title, pages.sheet, {}};
    std::vector<std::pair<int, const TextItem*>> texts;  // the page each stood on, and the text
    for (std::size_t p = 0; p < pages.pages.size(); ++p)
        for (const PageItem& item : pages.pages[p].items)
            if (const auto* text = std::get_if<TextItem>(&item)) {
                alone.pages.push_back(Page{pages.pages[p].texts, {*text}});
                texts.emplace_back(int(p), text);
            }
    std::set<int> checked;
    // When the PDF cannot be written, a failure is recorded and an empty set is returned.
    if (!writePdf(alone, pdfPath)) {
        ADD_FAILURE() << "could not write " << pdfPath.toStdString();
        return checked;
    }
    const std::vector<PdfWord> words = pdfWords(pdfPath);
    for (int i = 0; i < int(texts.size()); ++i) {
        const TextItem& item = *texts[std::size_t(i)].second;
        const std::string where = QStringLiteral("%1, page %2, control %3: \"%4\"")
                                      .arg(pages.title)
                                      .arg(texts[std::size_t(i)].first + 1)
                                      .arg(item.control())
                                      .arg(item.text())
                                      .toStdString();
        // The whole sheet width is searched, so words printed outside the box are still found and
        // fail the start and end checks rather than counting as not printed.
        const std::vector<PdfWord> found = wordsOnLine(words, i, item.box().top(), 0, pages.sheet.width());
        // The control is added even when nothing is found, so the answer names every control that
        // was tried.
        checked.insert(item.control());
        if (found.empty()) {
            ADD_FAILURE() << where << ": not printed";
            continue;
        }
        QString letters;
        // pdftotext splits at spaces, so the joined words must equal the text without its spaces.
        // For example, "12 345" gives "12" and "345", which join to "12345".
        for (const PdfWord& word : found) letters += word.text;
        EXPECT_EQ(letters, QString(item.text()).remove(u' ')) << where << ": every letter, in order";
        const double start = found.front().boxMm.left(), end = found.back().boxMm.right();
        EXPECT_GE(start, item.box().left() - toleranceMm) << where << ": starts inside its box";
        EXPECT_LE(end, item.box().right() + toleranceMm) << where << ": ends inside its box";
        // Leading spaces can push a left-aligned start right by their width. That width also
        // widens the tolerance for centred text by half.
        qsizetype leadingSpaces = 0;
        while (leadingSpaces < item.text().size() && item.text()[leadingSpaces] == u' ') ++leadingSpaces;
        const double lead = textWidthMm(item.font(), item.text().left(leadingSpaces));
        switch (item.align()) {
        case Align::Left:
            EXPECT_GE(start, item.box().left() + item.indent() - toleranceMm) << where;
            EXPECT_LE(start, item.box().left() + item.indent() + lead + toleranceMm) << where << ": where it is aligned";
            break;
        case Align::Right:
            EXPECT_NEAR(end, item.box().right() - item.indent(), toleranceMm) << where << ": where it is aligned";
            break;
        case Align::Center:
            EXPECT_NEAR((start + end) / 2, item.box().center().x(), toleranceMm + lead / 2)
                << where << ": where it is aligned";
            break;
        }
        // The baseline is taken from the first word and must lie within 0.1 mm of the box top plus
        // the ascent of the item's own font.
        const double baseline = baselineOf(found.front(), item.font());
        EXPECT_NEAR(baseline, item.box().top() + ascentMm(item.font()), 0.1)
            << where << ": on the baseline of its own size, drawn smaller or not";
        EXPECT_LT(baseline, item.box().bottom()) << where;
    }
    return checked;
}

}  // namespace kv::report::test
