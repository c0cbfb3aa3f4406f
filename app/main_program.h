#pragma once
// The program from start to end, as main() runs it: the process and its main
// thread set up, the installation's lines read, the main frame run until it
// closes, every other window closed, and everything torn down again. The
// data files lie in the data folder (see data_folder.h).
#include "app/data_folder.h"
#include "platform/errors/message_presenter.h"
#include "platform/system/system_settings.h"

#include <QString>

namespace kv {

// What the program shows itself on: where its message boxes appear, and the
// desktop's settings, one of which it switches while it runs. Not owned.
struct Display {
    errors::MessagePresenter& messages;
    system::SystemSettings& settings;
};

// Runs the program with a Q(Gui)Application alive; settingsFile is the INI
// file (a name without a path lands in the user's configuration directory)
// that keeps the windows' places and the installation's lines. The data
// folder is entered first; where it cannot be, the program ends at once with
// exit code 1. Returns the exit code of the event loop.
int runProgram(const Display& display, const QString& settingsFile, StartedFrom from = StartedFrom::Terminal);

}  // namespace kv
