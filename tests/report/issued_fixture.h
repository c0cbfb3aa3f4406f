#pragma once
// What the tests of the report of issued certificates share: the period and
// status the period window edits, certificates as the register stores them,
// and a report run over the thread's FORMA1.
#include "platform/report/report_run.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "print/report_record.h"
#include "tests/report/report_fixture.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace kv::report::test {

// The period's first and last day, the status, and the issuer line the
// report breaks on: 1 to 30 September 2011, "Выдано".
struct PeriodGlobals {
    text::DateValue D1, D2;
    text::FixedText<9> COMMENT;
    text::FixedText<48> Z2;

    PeriodGlobals();
    QHash<QString, text::ValueRef> refs();
};

// A certificate as the register stores it, with what the report prints.
struct Issued {
    qint64 number = 0;
    qint32 date = 0;  // day number; 0: no date
    QString status;
    QString district, office, unit;  // FRM:Z2..FRM:Z4
    QString to1, to2, to3;           // FRM:F1..FRM:F3
    QString receiver, issuer;        // FRM:F48, FRM:F50
};

// A certificate of the day in September 2011 with the status, every text
// filled and telling it apart by its number.
Issued issued(qint64 number, int september, const QString& status = QStringLiteral("Выдано"));

inline const QString kPeriodFilter = QStringLiteral("(d1<=frm:datavv) and (d2>=frm:datavv) and (comment=frm:comment)");

// Controls of the layout a test looks for.
enum IssuedControl {
    kIssuerLine = 2,  // FRM:Z2 in the page header
    kTitle = 3,
    kStatus = 5,
    kNumber = 20,  // an entry's FRM:NOMSV
    kCountText = 28,
    kCount = 29,
};

class IssuedTest : public ::testing::Test {
protected:
    ThreadFixture thread;
    RecordForReport record{thread.tables.FRM_RECORD};
    PeriodGlobals globals;
    ReportLayout layout = loadReportLayout(QStringLiteral("Rep_input1"));

    void SetUp() override { thread.openTables(); }
    void store(const Issued& certificate);

    std::unique_ptr<ReportRun> start();
    // The report over the certificates stored, run to its end.
    Trace report(int recordsPerStep = 1000);
};

}  // namespace kv::report::test
