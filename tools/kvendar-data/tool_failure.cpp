/*
 * Builds the failure that ends the tool with an exit code and message.
 */
#include "tools/kvendar-data/tool_failure.h"

namespace kv::datatool {

// The message is kept as UTF-8, which message() decodes again.
ToolFailure::ToolFailure(ExitCode code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code) {}

}  // namespace kv::datatool
