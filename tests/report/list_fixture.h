#pragma once
// What the tests of the animal lists share: the program-wide values a list
// prints, animals as an officer enters them, and a list run over the
// thread's ANIM.
#include "platform/report/report_run.h"
#include "platform/text/day_number.h"
#include "platform/text/fixed_text.h"
#include "platform/text/packed_decimal.h"
#include "print/report_record.h"
#include "tests/report/report_fixture.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace kv::report::test {

// The register's copy of the highlighted certificate and the issuer lines:
// number 1234567 of 15 March 2011, its officer, the installation's lines.
struct ListGlobals {
    text::FixedText<48> Z1, Z2, Z3, Z4, P3, P4;
    text::PackedDecimal<5> NFORM;
    text::DateValue DATAV;

    ListGlobals();
    QHash<QString, text::ValueRef> refs();
};

// An animal as the animal editor stores it.
struct Animal {
    qint64 nform = 0, npp = 0;
    QString name, invent, sex, breed, age, note;
};

// An animal of the certificate with every field filled, its name and
// inventory number telling it apart.
Animal filledAnimal(qint64 nform, qint64 npp);

// The list's filter, and one selecting the same animals that pins no key,
// so that the whole table is read.
inline const QString kListFilter = QStringLiteral("nform=ani:nform");
inline const QString kListFilterUnpinned = QStringLiteral("(nform<=ani:nform) and (nform>=ani:nform)");

// The two lists: their procedure, detail band, and the controls a test
// looks for.
struct ListKind {
    const char* procedure;
    int detail;
    int number, date;          // NFORM and DATAV in the header
    int npp, name, invent;     // the row's first three fields
    int officer, officerName;  // P3 and P4 in the footer
    double left;               // the sheet's x of the header band and report area
};
inline const ListKind kOpis{"Opis", 18, 9, 11, 20, 22, 24, 27, 28, 10};
inline const ListKind kOpis1{"Opis1", 24, 9, 11, 26, 28, 30, 39, 40, 0};

// A thread's ANIM in a fresh directory and the list globals.
class ListTest : public ::testing::Test {
protected:
    ThreadFixture thread;
    RecordForReport record{thread.tables.ANI_RECORD};
    ListGlobals globals;

    void SetUp() override { thread.openTables(); }
    // Stores an animal as a data file may hold it, whether or not a
    // certificate carries its number.
    void store(const Animal& animal);

    // A run of the list over ANIM; layout outlives it.
    std::unique_ptr<ReportRun> start(const ReportLayout& layout, const ListKind& kind,
                                     const QString& filter = kListFilter);
    // The list of the animals numbered NFORM, run to its end.
    Trace list(const ListKind& kind, int recordsPerStep = 1000);
};

}  // namespace kv::report::test
