#pragma once
// A run's filter: an expression given as text, such as
// "(d1<=frm:datavv) and (d2>=frm:datavv) and (comment=frm:comment)", over
// bound names and the fields of the table's record, both matched whatever
// their letter case. It knows =, <= and >=, "and" and parentheses. Numbers
// and dates compare as numbers; texts character by character in code-page
// order, the shorter read as padded with spaces, so trailing spaces never
// count and letter case does. A text never compares with a number.
//
// The text is parsed once, when the run starts, into typed comparisons that
// must all hold (with "and" alone, the expression is their conjunction).
// The bound names' values are taken then; the fields are read from the
// record buffer each time the filter is tested.
#include "platform/report/report_inputs.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::report {

class ReportFilter {
public:
    // names: the names the text may use besides the record's fields. An
    // empty text lets every record pass. Throws ReportError, quoting the
    // text, when it does not parse, names something unknown or compares a
    // text with a number.
    ReportFilter(const QString& text, const std::vector<Variable>& names, RunInputs& inputs);

    // Whether the record buffer's present values pass.
    bool passes() const;

    // The value the filter pins a whole-number field to: that of the bound
    // name in a comparison "field = name" (or "name = field") that must
    // hold; nullopt when there is none. field is a view into the record.
    std::optional<std::int64_t> pinned(const text::ValueRef& field) const;

private:
    enum class Op { Equal, AtMost, AtLeast };
    struct Operand {
        text::ValueRef value;
        bool isField = false;
    };
    struct Comparison {
        Operand left, right;
        Op op = Op::Equal;
        bool textual = false;
    };
    class Parser;

    std::vector<Comparison> comparisons_;
};

}  // namespace kv::report
