/*
 * Looks up the running logical thread's slots, which PATCHTHREAD and ATTACHTHREAD must already
 * have filled.
 */
#include "globals/thread_globals.h"

#include "platform/threads/logical_thread.h"

namespace kv {

ThreadGlobals& threadGlobals() { return threads::currentThread().slot<ThreadGlobals>(); }
ThreadTables& threadTables() { return threads::currentThread().slot<ThreadTables>(); }

}  // namespace kv
