#pragma once
// What a run reads: the fields of the table's record, live as each record
// arrives, and program-wide variables, copied once when the run starts so
// that another window changing them meanwhile cannot mix two documents on
// one report.
#include "platform/report/report_layout.h"
#include "platform/text/value_ref.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <deque>
#include <optional>
#include <vector>

namespace kv::report {

// The record a run reads its table into.
class ReportRecord {
public:
    virtual ~ReportRecord() = default;
    // The thread's record buffer of the table, the one its file manager
    // reads into; owned by the thread.
    virtual char* bytes() = 0;
    // A field by its name in any letter case ("frm:datavv"), as a view into
    // bytes(); nullopt when the record has no such field.
    virtual std::optional<text::ValueRef> field(QStringView name) = 0;
};

// A variable a procedure binds to a name.
struct Variable {
    QString name;
    std::optional<text::ValueRef> global;  // none: the record's field of that name

    static Variable field(const QString& name) { return {name, std::nullopt}; }
    // value: not owned; read once, when the run starts.
    static Variable program(const QString& name, text::ValueRef value) { return {name, value}; }
};

class RunInputs {
public:
    // record: not owned, outlives this.
    explicit RunInputs(ReportRecord& record) : record_(record) {}
    RunInputs(const RunInputs&) = delete;
    RunInputs& operator=(const RunInputs&) = delete;

    // The value a run reads for variable: a copy of the program-wide
    // variable's present bytes, kept here, or the record's field. Throws
    // ReportError naming where when the record has no such field.
    text::ValueRef take(const Variable& variable, const QString& where);

    // The layout's use variables from variables given in its binding
    // order: one each, its name the layout's (in any letter case).
    std::vector<text::ValueRef> takeUses(const ReportLayout& layout, const std::vector<Variable>& variables);

    ReportRecord& record() { return record_; }

private:
    ReportRecord& record_;
    std::deque<QByteArray> copies_;  // a deque keeps their places as it grows
};

}  // namespace kv::report
