/*
 * Fills the period and status the issued-certificates report filters on, builds certificates whose
 * texts are told apart by their numbers, stores them in the thread's FORMA1 through its record
 * buffer, and starts a ReportRun over them. store clears the buffer first, so no field carries
 * over from the certificate stored before. start binds the layout's variables and the filter's
 * lower-case d1, d2 and comment to the same globals, so the globals must be set before start and
 * must outlive the run.
 */
#include "tests/report/issued_fixture.h"

#include "data/table_layouts.h"

namespace kv::report::test {

PeriodGlobals::PeriodGlobals() {
    // The dates are valid, so dayNumberOf's result is dereferenced without a check.
    D1.set(*text::dayNumberOf(2011, 9, 1));
    D2.set(*text::dayNumberOf(2011, 9, 30));
    COMMENT.setText(QStringLiteral("Выдано"));
    Z2.setText(QStringLiteral("Калининский район"));
}

// The references point into this object, so the run must not outlive it.
QHash<QString, text::ValueRef> PeriodGlobals::refs() {
    return {{QStringLiteral("D1"), D1.ref()},
            {QStringLiteral("D2"), D2.ref()},
            {QStringLiteral("COMMENT"), COMMENT.ref()},
            {QStringLiteral("Z2"), Z2.ref()}};
}

// Day 0 stores date 0, meaning no date. Every text ends with the number, so number 7 gives
// "ветлечебница 7" for the unit.
Issued issued(qint64 number, int september, const QString& status) {
    const QString n = QString::number(number);
    return {number,
            september == 0 ? 0 : *text::dayNumberOf(2011, 9, september),
            status,
            QStringLiteral("Калининский район ") + n,
            QStringLiteral("ГБУ \"Калининская СББЖ\" ") + n,
            QStringLiteral("ветлечебница ") + n,
            QStringLiteral("ООО \"Заречье\" ") + n,
            QStringLiteral("общество с ограниченной ответственностью \"Заречье\" ") + n,
            QStringLiteral("г. Тверь, ул. Советская, д. ") + n,
            QStringLiteral("Петров И. С. ") + n,
            QStringLiteral("Иванова А. П. ") + n};
}

void IssuedTest::store(const Issued& certificate) {
    RecordBuffer& r = thread.tables.FRM_RECORD;
    r.clear();
    r.setNumber(FRM_NOMSV, certificate.number);
    r.setDate(FRM_DATAVV, certificate.date);
    r.setText(FRM_COMMENT, certificate.status);
    r.setText("FRM:Z2", certificate.district);
    r.setText("FRM:Z3", certificate.office);
    r.setText("FRM:Z4", certificate.unit);
    r.setText("FRM:F1", certificate.to1);
    r.setText("FRM:F2", certificate.to2);
    r.setText("FRM:F3", certificate.to3);
    r.setText("FRM:F48", certificate.receiver);
    r.setText("FRM:F50", certificate.issuer);
    thread.addCertificate();
}

std::unique_ptr<ReportRun> IssuedTest::start() {
    return std::make_unique<ReportRun>(
        layout, *thread.tables.RELATE_FORMA1, record,
        RunSettings{layoutVariables(layout, globals.refs()),
                    {Variable::program(QStringLiteral("d1"), globals.D1.ref()),
                     Variable::program(QStringLiteral("d2"), globals.D2.ref()),
                     Variable::program(QStringLiteral("comment"), globals.COMMENT.ref())},
                    19,
                    Order::Record,
                    kPeriodFilter,
                    {}});
}

// Starts a fresh run and steps it to its end, reading recordsPerStep records at each step.
Trace IssuedTest::report(int recordsPerStep) { return runToEnd(*start(), recordsPerStep); }

}  // namespace kv::report::test
