#pragma once
// Procedures known by their names. Whoever runs one names it and needs to
// know nothing of the code behind the name; the program registers every
// procedure once at start. A procedure runs either on a new logical thread of
// its own, or on the caller's thread, which goes on once it has returned
// (caller and procedure then talk through that thread's own data).
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>

namespace kv::threads {

using Procedure = std::function<void()>;
// A procedure handed a number by whoever starts it: a printout, the number
// of the document it prints.
using NumberedProcedure = std::function<void(qint64 number)>;

// Registers (or replaces) the procedure of a name.
void registerProcedure(const QString& name, Procedure procedure);
void registerProcedure(const QString& name, NumberedProcedure procedure);

// Starts the procedure of a name on a new logical thread with a stack of at
// least stackBytes (0 = the default), handing it number (a procedure that
// takes none ignores it); returns the new thread's number, or 0 when no
// procedure has that name.
int startProcedure(const QString& name, std::size_t stackBytes, qint64 number = 0);

// Runs the procedure of a name on the running logical thread and returns
// once it has returned (a numbered one is handed 0); false when no procedure
// has that name, and nothing ran.
bool callProcedure(const QString& name);

}  // namespace kv::threads
