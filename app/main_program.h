#pragma once
// The main program: prepares the program-wide settings, runs the main frame
// on the main thread until it closes, and then undoes the one system setting
// it changed.
#include "platform/system/system_settings.h"

namespace kv {

// The system's settings that _main reads and switches; the Linux backend
// unless a test installs another. Not owned.
void setSystemSettings(system::SystemSettings* settings);

// The frame _main runs; Main unless a test installs another.
void setMainProcedure(void (*procedure)());

void _main();

}  // namespace kv
