/*
 * Supplies a run's values: record fields as views into the record buffer, and program-wide
 * variables as private copies kept for the life of this object. takeUses checks the binding
 * against the layout's use slots, one by one, before it takes each value.
 */
#include "platform/report/report_inputs.h"

namespace kv::report {

text::ValueRef RunInputs::take(const Variable& variable, const QString& where) {
    if (!variable.global) {
        if (auto field = record_.field(variable.name)) return *field;
        throw ReportError(QStringLiteral("%1: the record has no field \"%2\"").arg(where, variable.name).toStdString());
    }
    const text::ValueRef global = *variable.global;
    // The copy holds width bytes of the variable. The returned view points into this deque
    // element, which stays in place as more copies are added.
    QByteArray& copy = copies_.emplace_back(global.bytes, global.width);
    return {global.kind, global.width, copy.data()};
}

std::vector<text::ValueRef> RunInputs::takeUses(const ReportLayout& layout, const std::vector<Variable>& variables) {
    // A count mismatch fails before any value is taken.
    if (variables.size() != layout.uses.size())
        throw ReportError(QStringLiteral("Report layout %1 binds %2 variables; %3 were given")
                              .arg(layout.origin)
                              .arg(layout.uses.size())
                              .arg(variables.size())
                              .toStdString());
    std::vector<text::ValueRef> values;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const UseSlot& slot = layout.uses[i];
        const QString where = QStringLiteral("Report layout %1, %2").arg(layout.origin, slot.where);
        // Slots and variables pair by position. Letter case is ignored, so a variable named "DATE"
        // matches a slot named "date".
        if (variables[i].name.compare(slot.name, Qt::CaseInsensitive) != 0)
            throw ReportError(
                QStringLiteral("%1 uses \"%2\", bound to \"%3\"").arg(where, slot.name, variables[i].name).toStdString());
        values.push_back(take(variables[i], where));
    }
    return values;
}

}  // namespace kv::report
