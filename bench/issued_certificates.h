#pragma once
// Certificates as an office fills in the fields that the report of issued
// certificates prints, about as long as they come, for the benchmarks that
// run that report over generated certificates.
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "platform/text/day_number.h"

#include <QString>
#include <utility>

namespace kv::bench {

inline constexpr std::pair<const char*, const char16_t*> kIssuedFields[] = {
    {"FRM:Z2", u"Калининский район"},
    {"FRM:Z3", u"ГБУ Калининская станция по борьбе с болезнями"},
    {"FRM:Z4", u"животных"},
    {"FRM:F1", u"ООО Заречье"},
    {"FRM:F2", u"общество с ограниченной ответственностью «Агрофирма Заречье»"},
    {"FRM:F3", u"Тверская обл., Калининский р-н, д. Заречье, ул. Центральная, д. 12"},
    {"FRM:F48", u"Петров Иван Сергеевич"},
    {"FRM:F50", u"Иванова Анна Петровна"},
};

// A day of 2011.
inline qint32 dayOf2011(int month, int dayOfMonth) { return *text::dayNumberOf(2011, month, dayOfMonth); }

// Fills record as certificate number, issued ("Выдано") on day; answers its key.
inline qint64 issuedCertificate(RecordBuffer& record, qint64 number, qint32 day) {
    record.clear();
    record.setNumber(FRM_NOMSV, number);
    record.setDate(FRM_DATAVV, day);
    record.setText(FRM_COMMENT, u"Выдано");
    for (const auto& [field, value] : kIssuedFields) record.setText(field, QString::fromUtf16(value));
    return number;
}

}  // namespace kv::bench
