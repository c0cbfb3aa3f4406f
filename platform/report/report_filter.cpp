/*
 * Parses a filter's text by recursive descent into a list of typed comparisons, which passes()
 * later tests against the record buffer. The Parser looks each name up first among the bound
 * names, whose values it takes once through RunInputs, and then among the record's fields, which
 * stay views into the record. Any error throws ReportError quoting the text and a 1-based
 * character position. passes() requires every comparison to hold. pinned() finds an equality
 * between a given numeric field and a value that is not a field.
 */
#include "platform/report/report_filter.h"

#include "platform/text/fixed_text.h"

#include <QHash>

namespace kv::report {

namespace {

// A date counts as a number, so a date may be compared with a decimal.
bool isNumeric(text::ValueKind kind) { return kind == text::ValueKind::Decimal || kind == text::ValueKind::Date; }

std::int64_t numberOf(const text::ValueRef& value) {
    return value.kind == text::ValueKind::Date ? value.date() : value.number();
}

bool startsName(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
// A colon continues a name, so frm:datavv reads as one word; a name cannot start with a digit or a
// colon.
bool continuesName(QChar c) { return startsName(c) || (c >= u'0' && c <= u'9') || c == u':'; }

}  // namespace

// Recursive descent over the text:
//   conjunction := term { "and" term }
//   term        := "(" conjunction ")" | name operator name
//   operator    := "=" | "<=" | ">="
class ReportFilter::Parser {
public:
    Parser(const QString& text, const std::vector<Variable>& names, RunInputs& inputs, ReportFilter& filter)
        : text_(text), inputs_(inputs), filter_(filter) {
        for (const Variable& name : names) names_.insert(name.name.toUpper(), name);
    }

    void parse() {
        skipSpace();
        // An empty or all-space text leaves no comparisons, so every record passes.
        if (at_ == text_.size()) return;
        conjunction();
        if (at_ != text_.size()) fail(QStringLiteral("\"and\" or the end expected"));
    }

private:
    void conjunction() {
        term();
        while (keyword(QStringLiteral("and"))) term();
    }

    void term() {
        if (take(u"(")) {
            conjunction();
            if (!take(u")")) fail(QStringLiteral("\")\" expected"));
            return;
        }
        // The start is kept so that a type mismatch is reported where the comparison begins, not
        // after its right operand.
        const qsizetype start = at_;
        const Operand left = operand();
        Op op;
        if (take(u"<=")) op = Op::AtMost;
        else if (take(u">=")) op = Op::AtLeast;
        else if (take(u"=")) op = Op::Equal;
        else fail(QStringLiteral("\"=\", \"<=\" or \">=\" expected"));
        const Operand right = operand();
        // Both sides must be text, or both must be decimal or date; any other kind on either side
        // fails as well.
        const bool textual = left.value.kind == text::ValueKind::Text;
        if (textual != (right.value.kind == text::ValueKind::Text) ||
            (!textual && !(isNumeric(left.value.kind) && isNumeric(right.value.kind))))
            fail(QStringLiteral("a text is compared with a number"), start);
        filter_.comparisons_.push_back({left, right, op, textual});
    }

    Operand operand() {
        const qsizetype start = at_;
        const QString name = word();
        if (name.isEmpty()) fail(QStringLiteral("a name expected"));
        // The keyword cannot serve as an operand, so "x = and" is reported as a missing name at
        // "and".
        if (name.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) fail(QStringLiteral("a name expected"), start);
        const auto bound = names_.constFind(name.toUpper());
        // A bound name wins over a record field of the same name, and isField stays false because
        // its value is fixed for the run.
        if (bound != names_.constEnd()) return {boundValue(*bound), false};
        if (auto field = inputs_.record().field(name)) return {*field, true};
        fail(QStringLiteral("unknown name \"%1\"").arg(name), start);
    }

    // A bound name's value, taken once however often the text names it.
    text::ValueRef boundValue(const Variable& variable) {
        const QString key = variable.name.toUpper();
        auto taken = taken_.constFind(key);
        // A bound name used twice reuses the first value taken, so a program variable is copied
        // only once per filter.
        if (taken == taken_.constEnd())
            taken = taken_.insert(key, inputs_.take(variable, QStringLiteral("Filter \"%1\"").arg(text_)));
        return *taken;
    }

    QString word() {
        skipSpace();
        const qsizetype start = at_;
        if (at_ < text_.size() && startsName(text_[at_]))
            while (at_ < text_.size() && continuesName(text_[at_])) ++at_;
        return text_.mid(start, at_ - start);
    }

    bool keyword(const QString& word) {
        skipSpace();
        const qsizetype start = at_;
        // word() reads the whole name, so "andx" does not match "and"; on no match the position
        // goes back to where it was.
        if (this->word().compare(word, Qt::CaseInsensitive) == 0) return true;
        at_ = start;
        return false;
    }

    bool take(QStringView token) {
        skipSpace();
        // Tokens match as plain prefixes after the spaces.
        if (!QStringView(text_).sliced(at_).startsWith(token)) return false;
        at_ += token.size();
        return true;
    }

    void skipSpace() {
        while (at_ < text_.size() && text_[at_].isSpace()) ++at_;
    }

    [[noreturn]] void fail(const QString& what) { fail(what, at_); }
    [[noreturn]] void fail(const QString& what, qsizetype where) {
        throw ReportError(
            QStringLiteral("Filter \"%1\": %2 at character %3").arg(text_, what).arg(where + 1).toStdString());
    }

    // This refers to the caller's text; the parser lives only during the constructor call.
    const QString& text_;
    RunInputs& inputs_;
    ReportFilter& filter_;
    QHash<QString, Variable> names_;        // by upper-case name
    QHash<QString, text::ValueRef> taken_;  // by upper-case name
    qsizetype at_ = 0;
};

ReportFilter::ReportFilter(const QString& text, const std::vector<Variable>& names, RunInputs& inputs) {
    Parser(text, names, inputs, *this).parse();
}

bool ReportFilter::passes() const {
    for (const Comparison& c : comparisons_) {
        const int order = c.textual ? text::compareFixed(c.left.value.raw(), c.right.value.raw())
                                    : (numberOf(c.left.value) > numberOf(c.right.value)) -
                                          (numberOf(c.left.value) < numberOf(c.right.value));
        const bool holds = c.op == Op::Equal ? order == 0 : c.op == Op::AtMost ? order <= 0 : order >= 0;
        if (!holds) return false;
    }
    return true;
}

std::optional<std::int64_t> ReportFilter::pinned(const text::ValueRef& field) const {
    auto isField = [&](const Operand& operand) {
        // A field is recognised by its bytes pointer and width, that is, its place in the record
        // buffer, not by its name.
        return operand.isField && operand.value.bytes == field.bytes && operand.value.width == field.width;
    };
    for (const Comparison& c : comparisons_) {
        // Only numeric equalities pin a field, and the first match is the one used.
        if (c.op != Op::Equal || c.textual) continue;
        // A field compared with another field pins nothing.
        if (isField(c.left) && !c.right.isField) return numberOf(c.right.value);
        if (isField(c.right) && !c.left.isField) return numberOf(c.left.value);
    }
    return std::nullopt;
}

}  // namespace kv::report
