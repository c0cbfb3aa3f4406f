// The help document "Правила заполнения" built from the form's filling
// rules, and the viewer that shows it without holding up other windows.
#include "register/help_document.h"

#include "platform/window/layout.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace kv::window;

QStringList sectionsOf(const QString& html) {
    QStringList sections;
    const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = item.globalMatch(html); it.hasNext();) sections.append(it.next().captured(1));
    return sections;
}

// The help viewers open now.
std::vector<QTextBrowser*> viewers() {
    std::vector<QTextBrowser*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(top); browser && browser->isVisible()) found.push_back(browser);
    return found;
}

TEST(HelpDocument, EveryFillingRuleOfTheFormIsOneSectionInTheOrderOfTheForm) {
    const WindowLayout form = loadLayout(QStringLiteral("UpdateForma_1"));
    const QStringList sections = sectionsOf(helpDocumentHtml(form));
    // Nineteen rules, of which two differ from the rule before them only by a trailing space.
    EXPECT_EQ(sections.size(), 17);
    int last = -1;
    int keywordSection = -1;  // the section of the one entry with a help keyword
    for (const ControlLayout& c : form.controls) {
        if (c.type != TYPE_Entry || c.tip.isEmpty()) continue;
        // The tip's opening and closing words: a hyphenated word may join its lines.
        const QString firstLine = c.tip.section(QStringLiteral("\r\n"), 0, 0).trimmed();
        const QString lastLine = c.tip.trimmed().section(QStringLiteral("\r\n"), -1).trimmed();
        const QString opening = firstLine.section(QLatin1Char(' '), 0, -2).toHtmlEscaped();
        const QString closing = (lastLine.contains(QLatin1Char(' ')) ? lastLine.section(QLatin1Char(' '), 1) : lastLine)
                                    .toHtmlEscaped();
        int found = -1;
        for (int i = 0; i < sections.size(); ++i)
            if (sections[i].contains(opening) && sections[i].contains(closing)) found = i;
        ASSERT_GE(found, 0) << c.label.toStdString();
        EXPECT_GE(found, last) << c.label.toStdString();
        last = found;
        if (c.help == QLatin1String("Topic10")) keywordSection = found;
    }
    ASSERT_GE(keywordSection, 0);
    for (int i = 0; i < sections.size(); ++i)
        EXPECT_EQ(sections[i].contains(QStringLiteral("<a name=\"Topic10\">")), i == keywordSection) << i;
}

// The tips break words with a hyphen to fit a tooltip; the help reads them whole.
TEST(HelpDocument, AWordHyphenatedAcrossTheTipsLinesReadsWhole) {
    const QString html = helpDocumentHtml(loadLayout(QStringLiteral("UpdateForma_1")));
    const QRegularExpression brokenWord(QStringLiteral("\\w-<br>\\s*\\w"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    EXPECT_FALSE(brokenWord.match(html).hasMatch()) << brokenWord.match(html).captured().toStdString();
    for (const char* whole : {"согласно требованиям<br>страны-импортера", "организация-отправитель,",
                              "Росссльхознадзора<br>фирмы-трейдера)."})
        EXPECT_TRUE(html.contains(QString::fromUtf8(whole))) << whole;
    // A dash between words is no hyphen: the line stays as written.
    EXPECT_TRUE(html.contains(QStringLiteral("объектов -<br>генетического")));
}

TEST(HelpDocument, TheViewerOpensWithoutWaitingAtTheKeywordsSection) {
    const HelpHandler help = helpDocumentHandler();
    help(QStringLiteral("Topic10"));
    ASSERT_EQ(viewers().size(), 1u);
    QTextBrowser* viewer = viewers().front();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Правила заполнения"));
    EXPECT_FALSE(viewer->isModal());
    EXPECT_GT(viewer->verticalScrollBar()->value(), 0);

    help(QString());
    ASSERT_EQ(viewers().size(), 1u);
    EXPECT_EQ(viewers().front(), viewer);
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    help(QStringLiteral("NoSuchTopic"));
    EXPECT_EQ(viewer->verticalScrollBar()->value(), 0);
    viewer->close();
    QTest::qWait(0);
}

}  // namespace
}  // namespace kv
