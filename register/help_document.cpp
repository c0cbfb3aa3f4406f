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

// The tip's own lines stay lines: its author broke words across them.
QString paragraphOf(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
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
