#include "register/help_document.h"

#include "register/help_document_viewer.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kv {
namespace {

struct Rule {
    QString text;         // the tip, without trailing whitespace
    QStringList anchors;  // help keywords of the entries that show it
};

QString withoutTrailingSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return text.left(end);
}

std::vector<Rule> rulesOf(const window::WindowLayout& form) {
    std::vector<Rule> rules;
    for (const window::ControlLayout& control : form.controls) {
        if (control.type != window::TYPE_Entry || control.tip.isEmpty()) continue;
        const QString text = withoutTrailingSpace(control.tip);
        auto it = std::find_if(rules.begin(), rules.end(), [&](const Rule& rule) { return rule.text == text; });
        if (it == rules.end()) it = rules.insert(rules.end(), Rule{text, {}});
        if (!control.help.isEmpty() && !it->anchors.contains(control.help)) it->anchors.append(control.help);
    }
    return rules;
}

// A line that ends in a word cut by a hyphen ("тре-") before a line that
// goes on with the rest of it ("бованиям ...").
bool endsInHyphenatedWord(const QString& line, const QString& next) {
    const QString end = line.trimmed();
    return end.size() >= 2 && end.back() == u'-' && end.at(end.size() - 2).isLetter() && !next.isEmpty() &&
           next.front().isLower();
}

// The tip's own lines stay lines: its author also broke words across them
// without a hyphen. A word hyphenated across two lines is joined whole onto
// the first.
QString paragraphOf(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!endsInHyphenatedWord(lines[i], lines[i + 1])) continue;
        const qsizetype space = lines[i + 1].indexOf(u' ');
        const qsizetype tail = space < 0 ? lines[i + 1].size() : space;
        lines[i] = lines[i].trimmed().chopped(1) + lines[i + 1].left(tail);
        lines[i + 1] = lines[i + 1].mid(tail).trimmed();
        if (lines[i + 1].isEmpty()) lines.removeAt(i + 1);
    }
    for (QString& line : lines) line = line.toHtmlEscaped();
    return QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

}  // namespace

QString helpDocumentTitle() { return QStringLiteral("Правила заполнения"); }

QString helpDocumentHtml(const window::WindowLayout& form) {
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
                                  "<h2>%1 ветеринарного свидетельства (Форма №1)</h2>\n<ol>\n")
                       .arg(helpDocumentTitle());
    for (const Rule& rule : rulesOf(form)) {
        html += QStringLiteral("<li>");
        for (const QString& anchor : rule.anchors)
            html += QStringLiteral("<a name=\"%1\"></a>").arg(anchor.toHtmlEscaped());
        html += paragraphOf(rule.text) + QStringLiteral("</li>\n");
    }
    html += QStringLiteral("</ol>\n</body></html>\n");
    return html;
}

window::HelpHandler helpDocumentHandler() {
    return [](const QString& keyword) {
        static const QString html = helpDocumentHtml(window::loadLayout(QStringLiteral("UpdateForma_1")));
        showHelpDocument(helpDocumentTitle(), html, keyword);
    };
}

}  // namespace kv
