#pragma once
// How kvendar-data ends: its exit codes, and a failure that ends it with a
// plain message.
#include <QString>
#include <stdexcept>

namespace kv::datatool {

enum ExitCode : int {
    kDone = 0,
    kFailed = 1,              // a source or target that cannot be used, or a read or write that failed
    kWrongCommand = 2,        // the command line is not one the tool knows
    kTargetHoldsRecords = 3,  // copy without --replace into tables that hold records
    kDamagedRecords = 4,      // check found damaged records or a damaged key
};

class ToolFailure : public std::runtime_error {
public:
    ToolFailure(ExitCode code, const QString& message);

    ExitCode code() const { return code_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    ExitCode code_;
};

}  // namespace kv::datatool
