#pragma once
// What kvendar-data tells its user: results on standard output, notes and
// failures on standard error after the tool's name, and, only where
// standard error is a terminal, a progress line that each step rewrites and
// that is wiped once the step is done.
#include <QString>
#include <cstdint>

namespace kv::datatool {

// "1 record", "2 records".
QString recordsText(std::int64_t count);

class Console {
public:
    // showProgress: standard error is a terminal.
    explicit Console(bool showProgress) : showProgress_(showProgress) {}

    void say(const QString& line);
    void warn(const QString& line);

    // "Copying FORMA1: 1500 of 3000 records (50%)"; redrawn only when the
    // percentage changes, so that a long step costs the terminal little.
    void progress(const QString& doing, const QString& table, std::int64_t done, std::int64_t total);
    void endProgress();

private:
    bool showProgress_;
    bool shown_ = false;  // a progress line stands on the terminal
    int percent_ = -1;    // last drawn
};

}  // namespace kv::datatool
