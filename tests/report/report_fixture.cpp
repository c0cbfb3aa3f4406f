#include "tests/report/report_fixture.h"

#include "data/table_layouts.h"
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
    return store::test::storeAsItIs(dir.file(QStringLiteral("ANIM.sqlite")), QStringLiteral("ANIM"), nform,
                                    tables.ANI_RECORD.bytes().toByteArray());
}

void ThreadFixture::addCertificate() { EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done); }

ReportLayout layoutOf(const char* json) {
    return parseReportLayout(QByteArray(json), QStringLiteral("fixture.json"), QStringLiteral("fixture"));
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

}  // namespace kv::report::test
