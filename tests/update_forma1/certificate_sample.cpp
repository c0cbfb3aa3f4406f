/*
 * Builds the sample certificate data that the editor tests share, and drives the editor's window
 * with it. buildEntries lists field-and-text pairs once, and sampleEntries caches them;
 * sampleRecord turns those pairs into a RecordBuffer by each field's kind and adds the status, the
 * date in words and the Z1..Z4 header bytes. setInstallationHeader must therefore run before
 * sampleRecord. fullCertificate and widestCertificate both go through septemberCertificate and
 * differ only in how each text field is filled. typeIn, typeText and fillSample replay the same
 * entries as keystrokes into controls found by entryOf.
 */
#include "tests/update_forma1/certificate_sample.h"

#include "data/table_layouts.h"
#include "globals/program_globals.h"
#include "platform/text/day_number.h"
#include "tests/support/longest_value.h"
#include "tests/window/window_test_support.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace kv::test {
namespace {

// Decodes the literal as UTF-8, so the Cyrillic texts in this file become the intended characters
// in the QString.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// Appends one entry per part for a form row whose cells are separate fields: the first part goes
// to FRM:F<row> and the next parts to FRM:F<row>1, FRM:F<row>2 and so on; for example, row 17 with
// four parts gives FRM:F17, FRM:F171, FRM:F172 and FRM:F173.
void addRow(std::vector<std::pair<QString, QString>>& entries, int row, std::initializer_list<const char*> parts) {
    int part = 0;
    for (const char* value : parts) {
        // Only the first part has no suffix, which is why row 23's later cells are named F231,
        // F232 and F233.
        const QString suffix = part == 0 ? QString() : QString::number(part);
        entries.push_back({QStringLiteral("FRM:F%1%2").arg(row).arg(suffix), s(value)});
        ++part;
    }
}

// The order of this vector is the order in which fillSample types, so the front fields come first,
// then rows 17 to 31, then the back fields.
std::vector<std::pair<QString, QString>> buildEntries() {
    std::vector<std::pair<QString, QString>> e{
        {"FRM:NOMSV", "1234567"},
        {"FRM:DATAVV", "15.03.2011"},
        {"FRM:F1", s("ООО \"Заречье\"")},
        {"FRM:F2", s("Общество с ограниченной ответственностью \"Заречье\", г. Тверь,")},
        {"FRM:F3", s("ул. Советская, д. 12, ИНН 6950012345")},
        {"FRM:F4", s("крупного рогатого скота")},
        {"FRM:F5", s("молочного направления")},
        {"FRM:F6", s("12 (двенадцать)")},
        {"FRM:F7", s("СПК \"Колхоз Путь Ильича\"")},
        {"FRM:F8", s("д. Никольское, ул. Центральная, д. 5,")},
        {"FRM:F9", s("Калининский район, Тверская область")},
        {"FRM:F10", s("не требуется")},
        {"FRM:F11", s("бруцеллез, туберкулез, лейкоз - 12 месяцев;")},
        {"FRM:F12", s("ящур - 3 года")},
        {"FRM:F13", s("с рождения")},
        {"FRM:F14", s("на ферме СПК, 30 дней")},
        {"FRM:F15", s("карантин с 10.02.2011 по 11.03.2011")},
        {"FRM:F16", s("Тверская областная ветеринарная лаборатория")},
    };
    // Rows 17 to 22 each carry four text cells; rows 23 to 31 carry a name, then a day, a month in
    // words and a two-digit year.
    addRow(e, 17, {"бруцеллез", "01.03.2011", "РА, РСК", "отрицательный"});
    addRow(e, 18, {"туберкулез", "01.03.2011", "туберкулинизация", "отрицательный"});
    addRow(e, 19, {"лейкоз", "02.03.2011", "РИД", "отрицательный"});
    addRow(e, 20, {"лептоспироз", "02.03.2011", "РМА", "отрицательный"});
    addRow(e, 21, {"кампилобактериоз", "03.03.2011", "бактериология", "отрицательный"});
    addRow(e, 22, {"трихомоноз", "03.03.2011", "микроскопия", "отрицательный"});
    addRow(e, 23, {"сибирской язвы", "12", "января", "11"});
    addRow(e, 24, {"ящура", "20", "января", "11"});
    addRow(e, 25, {"бешенства", "05", "февраля", "11"});
    addRow(e, 26, {"лептоспироза", "14", "февраля", "11"});
    addRow(e, 27, {"трихофитии", "18", "февраля", "11"});
    addRow(e, 28, {"пастереллеза", "22", "февраля", "11"});
    addRow(e, 29, {"гиподерматоза", "01", "марта", "11"});
    addRow(e, 30, {"гельминтозов", "03", "марта", "11"});
    addRow(e, 31, {"кровепаразитарных болезней", "05", "марта", "11"});
    const std::vector<std::pair<QString, QString>> back{
        {"FRM:F32", s("Московская область, Дмитровский район,")},
        {"FRM:F33", s("ЗАО \"Племзавод Ермолино\", д. Ермолино")},
        {"FRM:F34", s("17")},
        {"FRM:F35", s("14")},
        {"FRM:F351", s("марта")},
        {"FRM:F352", s("2011")},
        {"FRM:F36", s("разведения")},
        {"FRM:F37", s("автомобильным транспортом")},
        {"FRM:F38", s("скотовоз КАМАЗ, гос. номер А123ВС69")},
        {"FRM:F39", s("Тверь - Клин - Дмитров")},
        {"FRM:F40", s("без остановок в пути")},
        {"FRM:F41", s("Животные клинически здоровы, бирки N 101-112.")},
        {"FRM:F42", s("Перевозка без особых условий.")},
        {"FRM:F43", s("Разрешение не требуется.")},
        {"FRM:F44", s("Осмотр при погрузке 15.03.2011, замечаний нет.")},
        {"FRM:F45", s("Корма на время пути: сено 200 кг.")},
        {"FRM:F46", s("Опись животных прилагается.")},
        {"FRM:F47", s("водитель-экспедитор")},
        {"FRM:F48", s("Петров И. С.")},
        {"FRM:F49", s("ветеринарный врач")},
        {"FRM:F50", s("Иванова А. П.")},
    };
    // The back-side fields are appended after the rows so that the list keeps the form's order.
    e.insert(e.end(), back.begin(), back.end());
    return e;
}

// A certificate whose every text field holds what textOf gives it, dated
// the day of September 2011 with the date in words to match.
RecordBuffer septemberCertificate(qint64 number, const QString& status, int day,
                                  const std::function<QString(const FieldDef&)>& textOf) {
    // The text fields are filled first, and the fixed fields below overwrite them, so the number,
    // the status and the date in words never come from textOf.
    RecordBuffer certificate(forma1Layout());
    for (const FieldDef& field : forma1Layout().fields())
        if (field.kind == FieldKind::Text) certificate.setText(field.name, textOf(field));
    certificate.setNumber(FRM_NOMSV, number);
    certificate.setText(FRM_COMMENT, status);
    // The result of dayNumberOf is dereferenced without a check, so day must be a real day of
    // September 2011; the callers pass 1 and 28.
    certificate.setDate(FRM_DATAVV, *text::dayNumberOf(2011, 9, day));
    certificate.setNumber(FRM_DAY, day);
    certificate.setText(FRM_MES, QStringLiteral("сентября"));
    certificate.setNumber(FRM_GOD, 11);
    return certificate;
}

}  // namespace

// Built on the first call and kept for the life of the process, so every caller gets the same
// vector in the same order.
const std::vector<std::pair<QString, QString>>& sampleEntries() {
    static const std::vector<std::pair<QString, QString>> entries = buildEntries();
    return entries;
}

// Sets the global header lines that sampleRecord and the copy tests read; call it before either
// one.
void setInstallationHeader() {
    Z1.setText(s("Тверская область, Российская Федерация, Центральный округ"));
    Z2.setText(s("Калининский район"));
    Z3.setText(s("ГБУ \"Калининская районная СББЖ\""));
    Z4.setText(s("ветлечебница п. Васильевский Мох"));
}

RecordBuffer sampleRecord() {
    RecordBuffer record(forma1Layout());
    for (const auto& [field, typed] : sampleEntries()) {
        // The field's kind decides how the typed text is stored; every name in sampleEntries must
        // exist in the layout, because the field lookup is dereferenced.
        switch (record.layout().field(field)->kind) {
        case FieldKind::Decimal: record.setNumber(field, typed.toLongLong()); break;
        case FieldKind::Date: {
            // The text reads day.month.year: "15.03.2011" splits into 15, 03 and 2011, which are
            // passed as year 2011, month 3, day 15.
            const QStringList parts = typed.split(QLatin1Char('.'));
            record.setDate(field, *text::dayNumberOf(parts[2].toInt(), parts[1].toInt(), parts[0].toInt()));
            break;
        }
        case FieldKind::Text: record.setText(field, typed); break;
        }
    }
    // These fields are not among the typed entries; the values match the sample's date of
    // 15.03.2011.
    record.setText(FRM_COMMENT, kSampleStatus);
    record.setNumber(FRM_DAY, 15);
    record.setText(FRM_MES, s("марта"));
    record.setNumber(FRM_GOD, 11);
    // The bytes are copied straight from the installation globals, so this record follows whatever
    // setInstallationHeader stored there.
    record.setTextBytes(FRM_Z1, Z1.bytes());
    record.setTextBytes(FRM_Z2, Z2.bytes());
    record.setTextBytes(FRM_Z3, Z3.bytes());
    record.setTextBytes(FRM_Z4, Z4.bytes());
    return record;
}

RecordBuffer fullCertificate(qint64 number, const QString& status, int seed) {
    static const QString letters = QStringLiteral("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯабвгдежзиклмнопрстуфхцчшщэюя");
    // Each text field's content depends on seed and on the field's number, so two certificates
    // with different seeds differ in every text field of more than one character.
    return septemberCertificate(number, status, 1, [seed](const FieldDef& field) {
        QString value;
        // Two-character fields get digits counted up from seed, so seed 5 gives "56". Other fields
        // get letters starting at (seed + field.number) modulo the alphabet's size; for example,
        // seed 1 and field number 3 start at index 4, 'Д'.
        for (int i = 0; i < field.width; ++i)
            value += field.width == 2 ? QChar(u'0' + (seed + i) % 10)
                                      : letters.at((seed + field.number + i) % letters.size());
        return value;
    });
}

// Dated the 28th so that the day fields hold the same digits the date carries.
RecordBuffer widestCertificate(qint64 number) {
    return septemberCertificate(number, kSampleStatus, 28, [](const FieldDef& field) {
        // The fields of two and four characters are days and years.
        return field.width <= 4 ? QStringLiteral("2028").right(field.width) : longestValue(kWideCapitals, field.width);
    });
}

// Both buffers are read through a's layout, so they must share that layout. Names come back in
// layout order, and an empty list means every field's bytes match.
QStringList differingFields(const RecordBuffer& a, const RecordBuffer& b) {
    QStringList names;
    for (const FieldDef& field : a.layout().fields())
        if (a.fieldBytes(field) != b.fieldBytes(field)) names.append(field.name);
    return names;
}

// Field names match case-insensitively. When no control matches, the test gets a non-fatal failure
// and 0 comes back, so the test keeps running.
int entryOf(const window::Window& window, const QString& field) {
    for (const window::ControlLayout& control : window.layout().controls)
        if (control.use.compare(field, Qt::CaseInsensitive) == 0) return control.number;
    ADD_FAILURE() << "no control edits " << field.toStdString();
    return 0;
}

void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // ASCII characters go through keyClick as plain keys; any other character is sent as a
        // press and a release carrying Key_unknown with the character as the event's text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void typeIn(window::Window& window, int control, const QString& text) {
    // Selecting and then settling lets the focus and any tab change be processed before the widget
    // is touched.
    window.SELECT(control);
    settle();
    // The cast assumes the control is a QLineEdit.
    auto* entry = static_cast<QLineEdit*>(window.widget(control));
    // Selecting everything makes the typed text replace what the entry held.
    entry->selectAll();
    typeText(entry, text);
    settle();
}

void fillSample(window::Window& window) {
    // Each control is looked up by field name and typed into in the form's order.
    for (const auto& [field, typed] : sampleEntries()) typeIn(window, entryOf(window, field), typed);
    auto* status = static_cast<QComboBox*>(window.widget(entryOf(window, QStringLiteral("FRM:COMMENT"))));
    window.SELECT(entryOf(window, QStringLiteral("FRM:COMMENT")));
    settle();
    status->setCurrentIndex(status->findText(kSampleStatus));
    // setCurrentIndex alone does not emit activated, so the signal is emitted here to make the
    // editor react as it would to a choice made with the mouse.
    emit status->activated(status->currentIndex());
    settle();
}

}  // namespace kv::test
