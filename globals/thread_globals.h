#pragma once
// The objects every logical thread has for itself: its error manager, the
// request and response bytes that a window hands to the next window it
// calls on the thread, and the navigation request its window managers share.
#include "data/thread_tables.h"
#include "platform/errors/error_class.h"

#include <QtGlobal>

namespace kv {

struct ThreadGlobals {
    errors::ErrorClass GLOBALERRORS;
    quint8 GLOBALREQUEST = 0;
    quint8 GLOBALRESPONSE = 0;
    qint32 VCRREQUEST = 0;
};

// The running logical thread's objects (set up by ATTACHTHREAD).
ThreadGlobals& threadGlobals();
inline errors::ErrorClass& GLOBALERRORS() { return threadGlobals().GLOBALERRORS; }
inline quint8& GLOBALREQUEST() { return threadGlobals().GLOBALREQUEST; }
inline quint8& GLOBALRESPONSE() { return threadGlobals().GLOBALRESPONSE; }
inline qint32& VCRREQUEST() { return threadGlobals().VCRREQUEST; }

// The running logical thread's tables, record buffers and managers (set up
// by PATCHTHREAD and DICTIONARY).
ThreadTables& threadTables();

}  // namespace kv
