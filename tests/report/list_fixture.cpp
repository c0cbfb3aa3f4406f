/*
 * Builds what the animal-list tests share. ListGlobals sets the header and footer values once and
 * hands them out by name as refs. store writes an Animal field by field into the thread's
 * ANI_RECORD buffer and stores its bytes in ANIM, passing nform alongside. start binds a layout's
 * variables to those refs, and the program variable nform to NFORM, for a ReportRun over
 * RELATE_ANIM; list loads the layout by procedure name and runs it to its end. Animals must be
 * stored before a list runs.
 */
#include "tests/report/list_fixture.h"

#include "data/table_layouts.h"
#include "tests/store/station.h"

#include <gtest/gtest.h>

namespace kv::report::test {

ListGlobals::ListGlobals() {
    Z1.setText(QStringLiteral("Тверская область"));
    Z2.setText(QStringLiteral("Калининский район"));
    Z3.setText(QStringLiteral("ГБУ \"Калининская районная СББЖ\""));
    Z4.setText(QStringLiteral("ветлечебница п. Васильевский Мох"));
    P3.setText(QStringLiteral("ветеринарный врач"));
    P4.setText(QStringLiteral("Иванова А. П."));
    NFORM.set(1234567);
    // The date is kept as its day number; the dereference needs the day to be valid.
    DATAV.set(*text::dayNumberOf(2011, 3, 15));
}

// Keys are the variable names; each value is the matching field's own ref.
QHash<QString, text::ValueRef> ListGlobals::refs() {
    return {{QStringLiteral("Z1"), Z1.ref()},       {QStringLiteral("Z2"), Z2.ref()},
            {QStringLiteral("Z3"), Z3.ref()},       {QStringLiteral("Z4"), Z4.ref()},
            {QStringLiteral("P3"), P3.ref()},       {QStringLiteral("P4"), P4.ref()},
            {QStringLiteral("NFORM"), NFORM.ref()}, {QStringLiteral("DATAV"), DATAV.ref()}};
}

// Worked: nform 6, npp 1 gives "Зорька 6-1" and "RU000006001", which is 6 × 1000 + 1 padded with
// zeros to nine digits. 1234567 and 12 give "RU1234567012", because nine is only a minimum width.
Animal filledAnimal(qint64 nform, qint64 npp) {
    return {nform,
            npp,
            QStringLiteral("Зорька %1-%2").arg(nform).arg(npp),
            QStringLiteral("RU%1").arg(nform * 1000 + npp, 9, 10, QChar(u'0')),
            QStringLiteral("тёлка"),
            QStringLiteral("чёрно-пёстрая"),
            QStringLiteral("2 года"),
            QStringLiteral("не печатается")};
}

void ListTest::store(const Animal& animal) {
    RecordBuffer& r = thread.tables.ANI_RECORD;
    // Cleared first, so no field of the previously stored animal carries over.
    r.clear();
    r.setNumber(ANI_NFORM, animal.nform);
    r.setNumber(ANI_NPP, animal.npp);
    r.setText(ANI_KICHKA, animal.name);
    r.setText(ANI_INVENT, animal.invent);
    r.setText(ANI_POL, animal.sex);
    r.setText(ANI_PORODA, animal.breed);
    r.setText(ANI_VOSRAST, animal.age);
    r.setText(ANI_PRIM, animal.note);
    // The record's raw bytes go to ANIM as they are, keyed by the animal's nform.
    store::test::storeAsItIs(QStringLiteral("ANIM"), animal.nform,
                             r.bytes().toByteArray());
}

std::unique_ptr<ReportRun> ListTest::start(const ReportLayout& layout, const ListKind& kind, const QString& filter) {
    // Rows come in record order through the given filter, and kind.detail chooses the detail band.
    return std::make_unique<ReportRun>(layout, *thread.tables.RELATE_ANIM, record,
                                       RunSettings{layoutVariables(layout, globals.refs()),
                                                   {Variable::program(QStringLiteral("nform"), globals.NFORM.ref())},
                                                   kind.detail,
                                                   Order::Record,
                                                   filter,
                                                   {}});
}

Trace ListTest::list(const ListKind& kind, int recordsPerStep) {
    // The layout lives in this frame and the run is destroyed before it, as start requires.
    const ReportLayout layout = loadReportLayout(QLatin1String(kind.procedure));
    const auto run = start(layout, kind);
    return runToEnd(*run, recordsPerStep);
}

}  // namespace kv::report::test
