#include "tests/report/report_fixture.h"

#include "data/table_layouts.h"
#include "platform/report/report_fonts.h"
#include "platform/window/layout.h"
#include "tests/store/station.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kv::report::test {
namespace {

constexpr double kMmPerPoint = 25.4 / 72;

QByteArray run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString unescape(QString text) {
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

}  // namespace

void ThreadFixture::openTables() { ASSERT_EQ(tables.RELATE_ANIM->OPEN(), store::Outcome::Done); }

store::Position ThreadFixture::addAnimal(qint64 nform, qint64 npp, const QString& name) {
    tables.ANI_RECORD.clear();
    tables.ANI_RECORD.setNumber(ANI_NFORM, nform);
    tables.ANI_RECORD.setNumber(ANI_NPP, npp);
    tables.ANI_RECORD.setText(ANI_KICHKA, name.isEmpty() ? QStringLiteral("Зорька %1").arg(npp) : name);
    return store::test::storeAsItIs(QStringLiteral("ANIM"), nform,
                                    tables.ANI_RECORD.bytes().toByteArray());
}

void ThreadFixture::addCertificate() { EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done); }

ReportLayout layoutOf(const char* json) {
    return parseReportLayout(QByteArray(json), QStringLiteral("fixture.json"), QStringLiteral("fixture"));
}

ProgressLook standardProgress(const QString& caption) {
    return {caption, QStringLiteral("Arial"), 8, QStringLiteral("Cancel"), QStringLiteral("Cancel Report"),
            QStringLiteral("WACANCEL")};
}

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

std::vector<Variable> layoutVariables(const ReportLayout& layout, const QHash<QString, text::ValueRef>& programWide) {
    std::vector<Variable> variables;
    for (const UseSlot& slot : layout.uses) {
        const auto global = programWide.constFind(slot.name);
        variables.push_back(global == programWide.constEnd() ? Variable::field(slot.name)
                                                             : Variable::program(slot.name, *global));
    }
    return variables;
}

Trace runToEnd(ReportRun& run, int recordsPerStep, const std::function<void(int step)>& between) {
    Trace trace;
    std::int64_t passed = 0;
    while (trace.end == ReportRun::State::Running) {
        trace.end = run.step({std::chrono::hours(1), recordsPerStep});
        ++trace.steps;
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
        if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text;
    return texts;
}

std::vector<const TextItem*> itemsOf(const Page& page, int control) {
    std::vector<const TextItem*> items;
    for (const PageItem& item : page.items)
        if (const auto* text = std::get_if<TextItem>(&item); text && text->control == control) items.push_back(text);
    return items;
}

QStringList trimmedTextsOf(const std::vector<Page>& pages, int control) {
    QStringList texts;
    for (const Page& page : pages)
        for (const TextItem* item : itemsOf(page, control)) texts << item->text.trimmed();
    return texts;
}

void expectTextAt(const Page& page, const TextSpot& spot, const std::string& where) {
    const auto items = itemsOf(page, spot.control);
    ASSERT_EQ(items.size(), 1u) << where;
    const TextItem& item = *items[0];
    EXPECT_EQ(item.text, spot.text) << where;
    EXPECT_DOUBLE_EQ(item.box.left(), spot.x) << where;
    EXPECT_DOUBLE_EQ(item.box.top(), spot.y) << where;
    EXPECT_DOUBLE_EQ(item.box.width(), spot.width.value_or(item.box.width())) << where;
    EXPECT_DOUBLE_EQ(item.box.height(), spot.height.value_or(lineHeightMm(item.font))) << where;
    EXPECT_EQ(item.font, spot.font) << where;
    EXPECT_EQ(item.align, spot.align) << where;
    EXPECT_EQ(item.indent, spot.indent) << where;
}

double lowestPoint(const Page& page) {
    double lowest = 0;
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item))
            lowest = std::max({lowest, text->box.bottom(), text->clip.bottom()});
        if (const auto* line = std::get_if<LineItem>(&item)) lowest = std::max({lowest, line->from.y(), line->to.y()});
        if (const auto* box = std::get_if<BoxItem>(&item)) lowest = std::max(lowest, box->rect.bottom());
    }
    return lowest;
}

std::vector<PdfWord> pdfWords(const QString& pdfPath) {
    const QString xhtml = QString::fromUtf8(run({QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")}));
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = -1;
    for (auto match = pageOrWord.globalMatch(xhtml); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page, unescape(m.captured(5)), m.captured(1).toDouble() * kMmPerPoint,
                         m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                         m.captured(4).toDouble() * kMmPerPoint});
    }
    return words;
}

QString pdfText(const QString& pdfPath) { return QString::fromUtf8(run({pdfPath, QStringLiteral("-")})); }

ExpectedWord expectedWordOf(const TextItem& item) {
    const QStringList words = item.text.split(u' ', Qt::SkipEmptyParts);
    const double width = textWidthMm(item.font, item.text);
    switch (item.align) {
    case Align::Right: return {words.last(), item.box.right() - item.indent, true};
    case Align::Center: return {words.first(), item.box.center().x() - width / 2, false};
    case Align::Left: break;
    }
    return {words.first(), item.box.left() + item.indent, false};
}

const PdfWord* printedWordOf(const std::vector<PdfWord>& words, int page, const TextItem& item, double toleranceMm) {
    const ExpectedWord expected = expectedWordOf(item);
    const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
        const double edge = expected.right ? word.right : word.left;
        return word.page == page && word.text == expected.word && std::abs(edge - expected.edge) <= toleranceMm &&
               std::abs(word.top - item.box.top()) <= 2;
    });
    return found == words.end() ? nullptr : &*found;
}

}  // namespace kv::report::test
