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

// A handler that opens the help document fileName, looked up beside the
// program and then in the current directory, with the desktop's viewer (a
// keyword becomes the link's fragment). When the document is missing it
// tells the user so in a message box that waits for no one.
HelpHandler helpFileHandler(const QString& fileName);

}  // namespace kv::window
