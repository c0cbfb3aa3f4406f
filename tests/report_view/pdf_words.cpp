/*
 * Runs pdftotext with -bbox on a PDF and turns its HTML into a PdfText for tests: the title, the
 * page count and each word with its zero-based page and its box in millimetres. read becomes true
 * only when the tool finished within 30 seconds with exit code 0; PdfText::find then looks a word
 * up by text and page.
 */
#include "tests/report_view/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace kv::test {
namespace {

// PDF coordinates are points, 1/72 inch, and an inch is 25.4 mm, so 72 pt gives 25.4 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// pdftotext writes a word's <, >, & and " as HTML entities.
QString unescaped(QString word) {
    // &amp; is replaced last so that a word written as &amp;lt; comes back as &lt; and not as <.
    const std::pair<const char*, char> entities[] = {{"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    for (const auto& [entity, character] : entities) word.replace(QLatin1String(entity), QChar::fromLatin1(character));
    return word;
}

}  // namespace

// Returns the first match in reading order, or nullptr when no word on that page has exactly this
// text.
const PdfWord* PdfText::find(const QString& text, int page) const {
    for (const PdfWord& word : words)
        if (word.text == text && word.page == page) return &word;
    return nullptr;
}

PdfText readPdf(const QString& path) {
    PdfText result;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return result;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    // One pattern matches both page starts and words, so globalMatch meets them in document order
    // and each word takes the page counted so far.
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    result.read = true;
    // The title goes through QTextDocumentFragment so its entities are decoded too.
    result.title = QTextDocumentFragment::fromHtml(title.match(html).captured(1)).toPlainText();
    for (const QRegularExpressionMatch& match : item.globalMatch(html)) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++result.pageCount;
            continue;
        }
        const double left = match.captured(1).toDouble(), top = match.captured(2).toDouble();
        const double right = match.captured(3).toDouble(), bottom = match.captured(4).toDouble();
        result.words.push_back({result.pageCount - 1, unescaped(match.captured(5)),
                                QRectF(QPointF(left, top) * kMillimetresPerPoint,
                                       QPointF(right, bottom) * kMillimetresPerPoint)});
    }
    return result;
}

}  // namespace kv::test
