#pragma once
// The percentage a run shows in its progress window, worked out after each
// record that passes the filter: never above 100 and never backwards, even
// when another station adds records while the run reads.
#include <cstdint>

namespace kv::report {

class RunProgress {
public:
    // Count form: 100 * records passed / the table's record count when the
    // run started.
    static RunProgress counting(std::int64_t recordCount);
    // Step form: the step field's value v placed between the values of the
    // first and the last record the run passes: 100 * (v - low) / (high -
    // low), cut to a whole number, 1 where that comes to 0 or less; 50 when
    // the two are equal.
    static RunProgress stepping(std::int64_t low, std::int64_t high);

    // Takes the next record passed, whose step field holds stepValue (the
    // count form ignores it); answers the percentage.
    int pass(std::int64_t stepValue);
    int percent() const { return percent_; }

private:
    enum class Form { Count, Step };
    RunProgress(Form form, std::int64_t low, std::int64_t high) : form_(form), low_(low), high_(high) {}

    Form form_;
    std::int64_t low_;   // count form: 0
    std::int64_t high_;  // count form: the record count
    std::int64_t passed_ = 0;
    int percent_ = 0;
};

}  // namespace kv::report
