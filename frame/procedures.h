#pragma once
// The window procedures the frame starts from its menus, by name. The
// program registers them at start (the register "BrowseForma_1", the period
// window "Rep_data" and the splash "Zast"), so the frame needs to know
// nothing of the folders that hold them.
#include <QString>
#include <cstddef>
#include <functional>

namespace kv {

using Procedure = std::function<void()>;

// Registers (or replaces) the procedure of a name.
void registerProcedure(const QString& name, Procedure procedure);
// Starts the procedure of a name on a new logical thread with a stack of at
// least stackBytes (0 = the default); returns the thread's number, or 0 when
// no procedure has that name.
int startProcedure(const QString& name, std::size_t stackBytes);

}  // namespace kv
