#pragma once
// The program's help: one handler for the whole process, which the program
// sets once; the help key, help buttons and menu items call HELP.
#include <QString>
#include <functional>

namespace kv::window {

// Opens the help at a keyword, or at its start when the keyword is empty.
using HelpHandler = std::function<void(const QString& keyword)>;

void setHelpHandler(HelpHandler handler);
// Shows the help; without a handler, nothing happens.
void HELP(const QString& keyword = QString());

}  // namespace kv::window
