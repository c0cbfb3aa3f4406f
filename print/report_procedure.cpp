#include "print/report_procedure.h"

#include "frame/procedure_window.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/report/report_manager.h"
#include "platform/text/day_number.h"
#include "platform/text/packed_decimal.h"
#include "print/report_record.h"

#include <algorithm>
#include <memory>

namespace kv {
namespace {

using namespace kv::window;

// The controls of every printout's progress window.
namespace control {
constexpr int THERMOMETER = 1;
constexpr int USERSTRING = 2;
constexpr int PCTTEXT = 3;
constexpr int CANCEL = 4;
}  // namespace control

// Hundredths of a second between two timer events of the progress window.
constexpr int kTimerHundredths = 10;

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value that tells a document from others, as a file's name carries it:
// a number, a date as 31.12.2012 (digits and points only, which every file
// system takes), a text; empty when it is not set.
QString documentPart(const text::ValueRef& value) {
    switch (value.kind) {
    case text::ValueKind::Decimal: return value.number() != 0 ? QString::number(value.number()) : QString();
    case text::ValueKind::Date:
        if (const std::optional<text::CalendarDate> date = text::dateOfDayNumber(value.date()))
            return QStringLiteral("%1.%2.%3")
                .arg(date->day, 2, 10, QLatin1Char('0'))
                .arg(date->month, 2, 10, QLatin1Char('0'))
                .arg(date->year, 4, 10, QLatin1Char('0'));
        return QString();
    case text::ValueKind::Text: return value.text().trimmed();
    }
    return QString();
}

// The printout's name and what tells the document printed from others, as
// the run takes it when it starts. The two animal lists share one print job
// name, so the printout's name tells their files apart.
QString pdfFileNameOf(const ReportProcedure& procedure, const report::RunSettings& settings) {
    QStringList parts;
    for (const QString& documentName : procedure.documentNames) {
        const auto named = [&](const report::Variable& name) { return sameName(name.name, documentName); };
        const auto name = std::find_if(settings.names.begin(), settings.names.end(), named);
        parts << (name != settings.names.end() && name->global ? documentPart(*name->global) : QString());
    }
    const bool anySet = std::any_of(parts.begin(), parts.end(), [](const QString& part) { return !part.isEmpty(); });
    return anySet ? procedure.name + QLatin1Char(' ') + parts.join(QLatin1Char('-')) : procedure.name;
}

// What the procedure holds for its run; all live in runReportProcedure.
struct ReportParts {
    const ReportProcedure& procedure;
    const report::ReportLayout& REPORT;
    RecordForReport& record;
    text::ValueRef handedNumber;
    text::ValueRef THERMOMETER;
    report::PRINTPREVIEWCLASS& PREVIEWER;
};

class ReportWindowManager : public ProcedureManager<report::REPORTMANAGER> {
public:
    ReportWindowManager(Window& progressWindow, const ReportParts& parts)
        : ProcedureManager(progressWindow, parts.procedure.name),
          parts_(parts),
          table_(*(threadTables().*parts.procedure.table)) {}

    int INIT() override {
        const int level = ProcedureManager::INIT();
        if (level != LEVEL_GoOn) return level;
        FIRSTFIELD = control::THERMOMETER;
        // A table that cannot be opened has said so through the file
        // manager; the run then ends without reading it.
        table_.OPEN();
        FILESOPENED = true;
        WINDOW().OPEN();
        OPENED = true;
        FETCH(INIMGR(), procedureName(), WINDOW());
        WINDOW().setProp(0, PROP_Timer, kTimerHundredths);
        const report::RunSettings settings = settingsOf(parts_.procedure, parts_.REPORT, parts_.handedNumber);
        auto run = std::make_unique<report::ReportRun>(parts_.REPORT, table_, parts_.record, settings);
        ADDITEM(control::CANCEL, RESPONSE_Cancelled);
        REPORTMANAGER::INIT(std::move(run), parts_.PREVIEWER, {parts_.THERMOMETER, control::PCTTEXT});
        WINDOW().setPropText(control::USERSTRING, PROP_Text, QString());
        table_.SETQUICKSCAN(true, true);
        ZOOM = parts_.procedure.zoom;
        parts_.PREVIEWER.SETINIMANAGER(INIMGR());
        parts_.PREVIEWER.ALLOWUSERZOOM = true;
        parts_.PREVIEWER.MAXIMIZE = parts_.procedure.maximize;
        parts_.PREVIEWER.fileName = pdfFileNameOf(parts_.procedure, settings);
        SETALERTS();
        return LEVEL_GoOn;
    }

protected:
    void closeFiles() override {
        if (FILESOPENED) table_.CLOSE();
    }

private:
    ReportParts parts_;
    store::RELATIONMANAGER& table_;  // the thread's; not owned
};

}  // namespace

report::RunSettings settingsOf(const ReportProcedure& procedure, const report::ReportLayout& layout,
                               text::ValueRef handedNumber) {
    report::RunSettings settings;
    settings.names = procedure.names;
    if (!procedure.handedNumber.isEmpty())
        settings.names.push_back(report::Variable::program(procedure.handedNumber, handedNumber));
    for (const report::UseSlot& slot : layout.uses) {
        const auto named = [&](const report::Variable& global) { return sameName(global.name, slot.name); };
        const auto global = std::find_if(procedure.globals.begin(), procedure.globals.end(), named);
        settings.uses.push_back(global != procedure.globals.end() ? *global : report::Variable::field(slot.name));
    }
    settings.detailBand = procedure.detailBand;
    settings.order = procedure.order;
    settings.filter = procedure.filter;
    settings.stepField = procedure.stepField;
    return settings;
}

void runReportProcedure(const ReportProcedure& procedure, qint64 handedNumber) {
    RecordForReport record(threadTables().*procedure.record);
    text::PackedDecimal<2> THERMOMETER;
    Window PROGRESSWINDOW(procedure.name, [&](const QString& use) -> std::optional<text::ValueRef> {
        if (use == QLatin1String("PROGRESS:THERMOMETER")) return THERMOMETER.ref();
        return std::nullopt;
    });
    const report::ReportLayout REPORT = report::loadReportLayout(procedure.name);
    text::PackedDecimal<5> number;
    number.set(handedNumber);
    report::PRINTPREVIEWCLASS PREVIEWER;
    ReportWindowManager THISWINDOW(PROGRESSWINDOW,
                                   {procedure, REPORT, record, number.ref(), THERMOMETER.ref(), PREVIEWER});
    GLOBALRESPONSE() = quint8(THISWINDOW.RUN());
}

}  // namespace kv
