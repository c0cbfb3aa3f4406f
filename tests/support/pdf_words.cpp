/*
 * Runs pdftotext on a file and parses its -bbox XHTML output into a title, a page count and words
 * with boxes converted from points to millimetres. readPdf() walks one regular expression over the
 * output in document order, so each word goes to the page whose tag came last. A run that fails,
 * times out or exits non-zero adds a GoogleTest failure and yields an empty result, with read left
 * false.
 */
#include "tests/support/pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

namespace kv::test {
namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 72 pt gives 25.4 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

// pdftotext's output for these arguments; none when it cannot read the file.
std::optional<QByteArray> pdftotext(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // Waits up to 30 seconds; a crash or a non-zero exit counts as unreadable as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext " << arguments.join(u' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// pdftotext -bbox writes a text's &, ', ", < and > as XML entities.
QString unescaped(QString text) {
    // &amp; comes last, so that "&amp;lt;" becomes "&lt;" and not "<".
    const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    for (const auto& [entity, character] : entities) text.replace(QLatin1String(entity), QChar::fromLatin1(character));
    return text;
}

}  // namespace

const PdfWord* PdfText::find(const QString& text, int page) const {
    for (const PdfWord& word : words)
        if (word.text == text && word.page == page) return &word;
    return nullptr;
}

PdfText readPdf(const QString& path) {
    PdfText result;
    const std::optional<QByteArray> output = pdftotext({QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!output) return result;
    const QString xhtml = QString::fromUtf8(*output);
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    // A single pattern matches both page starts and words, so their matches arrive in the order
    // the output has them.
    static const QRegularExpression pageOrWord(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    result.read = true;
    // With no title element the match is empty and so is the title.
    result.title = unescaped(title.match(xhtml).captured(1));
    for (const QRegularExpressionMatch& match : pageOrWord.globalMatch(xhtml)) {
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++result.pageCount;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // pageCount is already the number of pages opened, so the current page's index is one
        // less: a word after the second page tag goes to page 1.
        result.words.push_back({result.pageCount - 1, unescaped(match.captured(5)),
                                QRectF(topLeft * kMillimetresPerPoint, bottomRight * kMillimetresPerPoint)});
    }
    return result;
}

QString pdfText(const QString& path) {
    // On failure this answers an empty string, after pdftotext() has already failed the test.
    return QString::fromUtf8(pdftotext({path, QStringLiteral("-")}).value_or(QByteArray()));
}

}  // namespace kv::test
