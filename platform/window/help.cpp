/*
 * Keeps the process's one help handler in a function-local static; HELP calls it only when it is
 * set.
 */
#include "platform/window/help.h"

namespace kv::window {
namespace {

HelpHandler& handler() {
    static HelpHandler instance;
    return instance;
}

}  // namespace

void setHelpHandler(HelpHandler h) { handler() = std::move(h); }

void HELP(const QString& keyword) {
    if (handler()) handler()(keyword);
}

}  // namespace kv::window
