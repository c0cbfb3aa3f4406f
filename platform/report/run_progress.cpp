/*
 * Turns each passed record into a percentage that never falls: pass counts the record, works out
 * the form's share, and keeps the larger of that share and the last answer.
 */
#include "platform/report/run_progress.h"

#include <algorithm>

namespace kv::report {
namespace {

constexpr int kFull = 100;
constexpr int kEqualLimits = 50;

// 100 * part / whole, cut to a whole number and kept within 0..100; whole > 0.
int share(std::int64_t part, std::int64_t whole) {
    if (part <= 0) return 0;
    if (part >= whole) return kFull;
    // Worked in long double so that 100 * part cannot overflow an int64; part 3 of 7 gives 42.86,
    // which is cut to 42.
    return int(static_cast<long double>(part) * kFull / whole);
}

}  // namespace

RunProgress RunProgress::counting(std::int64_t recordCount) { return {Form::Count, 0, recordCount}; }

RunProgress RunProgress::stepping(std::int64_t low, std::int64_t high) { return {Form::Step, low, high}; }

int RunProgress::pass(std::int64_t stepValue) {
    ++passed_;
    int now = 0;
    if (form_ == Form::Count)
        now = high_ <= 0 ? kFull : share(passed_, high_);
    else if (high_ == low_)
        now = kEqualLimits;
    else
        now = std::max(1, share(stepValue - low_, high_ - low_));
    percent_ = std::max(percent_, now);
    return percent_;
}

}  // namespace kv::report
