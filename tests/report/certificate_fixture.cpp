/*
 * Builds a certificate record with every text field filled to its width, and runs a certificate
 * printout to its end. The text fields are filled from a table of openings extended with a
 * repeated clause, except F17 to F31, which get the result and immunisation table rows. A few
 * fields are then overwritten with fixed number, date and day values. Printout takes the signature
 * lines, sets NFORM to the certificate number and steps a ReportRun through the certificate table
 * by key. It records every percentage and keeps the pages only when the run completes.
 */
#include "tests/report/certificate_fixture.h"

#include "data/table_layouts.h"
#include "platform/text/day_number.h"
#include "tests/report/report_fixture.h"

#include <QHash>
#include <QRegularExpression>

namespace kv::report::test {
namespace {

// What a field holds; continued with kMore until the field is full.
const QHash<QString, QString>& beginnings() {
    // Keyed by layout field name. Text fields missing here start from a generic word when
    // filledCertificate fills them.
    static const QHash<QString, QString> texts{
        {"FRM:Z1", "Тверская область"},
        {"FRM:Z2", "Калининский район"},
        {"FRM:Z3", "ГБУ \"Калининская районная СББЖ\""},
        {"FRM:Z4", "ветлечебница п. Васильевский Мох"},
        {"FRM:F1", "ООО \"Заречье\""},
        {"FRM:F2", "общество с ограниченной ответственностью \"Заречье\", г. Тверь"},
        {"FRM:F3", "ул. Советская, д. 12, ИНН 6950012345"},
        {"FRM:F4", "крупного рогатого скота"},
        {"FRM:F5", "молочного направления"},
        {"FRM:F6", "12 (двенадцать) голов"},
        {"FRM:F7", "СПК \"Колхоз Путь Ильича\""},
        {"FRM:F8", "д. Никольское, ул. Центральная, д. 5"},
        {"FRM:F9", "Калининский район, Тверская область"},
        {"FRM:F10", "не требуется"},
        {"FRM:F11", "бруцеллез, туберкулез, лейкоз - 12 месяцев"},
        {"FRM:F12", "ящур - 3 года"},
        {"FRM:F13", "с рождения"},
        {"FRM:F14", "на ферме СПК, 30 дней"},
        {"FRM:F15", "карантин с 10.02.2011 по 11.03.2011"},
        {"FRM:F16", "Тверская областная ветеринарная лаборатория"},
        {"FRM:F32", "Московская область, Дмитровский район"},
        {"FRM:F33", "ЗАО \"Племзавод Ермолино\", д. Ермолино"},
        {"FRM:F34", "спецификация 17"},
        {"FRM:F351", "сентября"},
        {"FRM:F36", "разведения"},
        {"FRM:F37", "автомобильным транспортом"},
        {"FRM:F38", "скотовоз КАМАЗ, гос. номер А123ВС69"},
        {"FRM:F39", "Тверь - Клин - Дмитров"},
        {"FRM:F40", "без остановок в пути"},
        {"FRM:F41", "животные клинически здоровы, бирки 101-112"},
        {"FRM:F42", "перевозка без особых условий"},
        {"FRM:F43", "разрешение не требуется"},
        {"FRM:F44", "осмотр при погрузке 15.03.2011, замечаний нет"},
        {"FRM:F45", "корма на время пути: сено 200 кг"},
        {"FRM:F46", "опись животных прилагается"},
        {"FRM:F47", "водитель-экспедитор"},
        {"FRM:F48", "Петров Иван Сергеевич"},
        {"FRM:F49", "ветеринарный врач"},
        {"FRM:F50", "Иванова Анна Петровна"},
    };
    return texts;
}

const QString kMore = QStringLiteral(", согласно ветеринарным правилам перевозки животных по территории области");

// The diseases of the results, immunisation and treatment tables.
const QStringList kDiseases{"бруцеллез",     "туберкулез",     "лейкоз",     "лептоспироз", "кампилобактериоз",
                            "трихомоноз",    "сибирской язвы", "ящура",      "бешенства",   "лептоспироза",
                            "трихофитии",    "пастереллеза",   "гиподерматоза", "гельминтозов", "кровепаразитарных"};

// The text filled to width characters, its last one no space.
QString filled(const QString& beginning, int width) {
    // Appends kMore until the text reaches width, then cuts it there. A 16-character opening with
    // width 40 gets one kMore and is cut to 40.
    QString text = beginning;
    while (text.size() < width) text += kMore;
    text.truncate(width);
    // A trailing space becomes a full stop, so trimming the printed value never shortens it.
    if (text.endsWith(u' ')) text[width - 1] = u'.';
    return text;
}

// What a field of a table row holds: the disease, then (results) date,
// method and result of the test, or (immunisations) day, month and year.
QString rowText(int row, int sub, int width) {
    // Rows 17 to 22 belong to the results table and 23 to 31 to immunisations. Row 17 names the
    // first of the 15 diseases with "(1)", and row 31 the last with "(15)".
    const bool results = row <= 22;
    switch (sub) {
    case 0: return filled(kDiseases.at(row - 17) + " (" + QString::number(row - 16) + ")", width);
    // The immunisation day is row − 10 padded to two digits and not filled: row 23 gives "13", row
    // 31 gives "21".
    case 1: return results ? filled(QStringLiteral("01.03.2011"), width) : QStringLiteral("%1").arg(row - 10, 2, 10, QChar(u'0'));
    case 2: return results ? filled(QStringLiteral("РА, РСК, РИД"), width) : filled(QStringLiteral("января"), width);
    default: return results ? filled(QStringLiteral("отрицательный"), width) : QStringLiteral("11");
    }
}

}  // namespace

RecordBuffer filledCertificate() {
    RecordBuffer certificate(forma1Layout());
    for (const FieldDef& field : forma1Layout().fields()) {
        if (field.kind != FieldKind::Text) continue;
        // Matches "FRM:F", two digits, then an optional digit. "FRM:F351" gives row 35 with sub 1,
        // and "FRM:F17" gives sub 0, because an empty capture reads as 0.
        static const QRegularExpression rowField(QStringLiteral("^FRM:F(\\d\\d)(\\d?)$"));
        const auto row = rowField.match(field.name);
        // Names without two digits, such as "FRM:F1", give 0 and fall to the openings table.
        const int n = row.hasMatch() ? row.captured(1).toInt() : 0;
        if (n >= 17 && n <= 31)
            certificate.setText(field.number, rowText(n, row.captured(2).toInt(), field.width));
        else
            certificate.setText(field.number, filled(beginnings().value(field.name, QStringLiteral("сведения")), field.width));
    }
    // Set after the loop, so these fixed values replace anything the loop wrote to the same
    // fields, such as F35 and F352.
    certificate.setNumber(FRM_NOMSV, 1234567);
    certificate.setDate(FRM_DATAVV, *text::dayNumberOf(2011, 3, 15));
    certificate.setText(FRM_COMMENT, QStringLiteral("Выдано"));
    certificate.setNumber(FRM_DAY, 15);
    certificate.setText(FRM_MES, QStringLiteral("марта"));
    certificate.setNumber(FRM_GOD, 11);
    certificate.setText("FRM:F35", QStringLiteral("14"));
    certificate.setText("FRM:F352", QStringLiteral("2011"));
    return certificate;
}

// Z5 and Z6 are not certificate fields. They reach the report as the two extra variables of
// certificateVariables.
SignatureLines::SignatureLines() {
    Z5.setText(QStringLiteral("Главный государственный ветеринарный инспектор"));
    Z6.setText(QStringLiteral("Калининского района Тверской области"));
}

std::vector<Variable> certificateVariables(const ReportLayout& layout, SignatureLines& lines) {
    return layoutVariables(layout, {{QStringLiteral("Z5"), lines.Z5.ref()}, {QStringLiteral("Z6"), lines.Z6.ref()}});
}

// NFORM_ is set before the run is built, so the key filter "nform=FRM:nomsv" selects this
// certificate's record in FRM:NOMSV order.
Printout::Printout(ThreadFixture& thread, const char* procedure, qint64 number, const SignatureLines& signature)
    : lines(signature), layout_(loadReportLayout(QLatin1String(procedure))), record_(thread.tables.FRM_RECORD) {
    NFORM_.set(number);
    ReportRun run(layout_, *thread.tables.RELATE_FORMA1, record_,
                  {certificateVariables(layout_, lines),
                   {Variable::program("nform", NFORM_.ref())},
                   1,
                   Order::Key,
                   QStringLiteral("nform=FRM:nomsv"),
                   QStringLiteral("FRM:NOMSV")});
    while ((state = run.step({})) == ReportRun::State::Running) percents.push_back(run.percent());
    percents.push_back(run.percent());
    if (state == ReportRun::State::Completed) pages = run.takePages();
}

}  // namespace kv::report::test
