/*
 * Builds and tears down each logical thread's own objects and the process's one INI manager.
 * ATTACHTHREAD needs PATCHTHREAD to have run first, because the DICTIONARY is built on the
 * thread's ThreadTables slot and its error manager. DETACHTHREAD releases the objects in the
 * reverse order, so the dictionary goes before the objects it was built on. installThreadSteps
 * puts the thread-start and thread-end pairs on every new logical thread.
 */
#include "globals/process_steps.h"

#include "data/dictionary.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/logical_thread.h"

namespace kv {

void PATCHTHREAD() { threads::currentThread().emplace<ThreadTables>(); }

void ATTACHPROCESS() {
    for (text::FixedText<48>* line : {&P3, &P4, &Z5, &Z6}) line->assign({});
    COMMENT.assign({});
    MES.assign({});
    COPYBUFFER.clear();
    constructINIMGR();
}

void ATTACHTHREAD() {
    threads::LogicalThread& thread = threads::currentThread();
    ThreadGlobals& globals = thread.emplace<ThreadGlobals>();
    globals.GLOBALREQUEST = 0;
    globals.GLOBALRESPONSE = 0;
    globals.VCRREQUEST = 0;
    thread.emplace<DICTIONARY>(thread.slot<ThreadTables>(), globals.GLOBALERRORS);
}

void DETACHTHREAD() {
    threads::LogicalThread& thread = threads::currentThread();
    thread.release<DICTIONARY>();
    thread.release<ThreadGlobals>();
    thread.release<ThreadTables>();
}

void DETACHPROCESS() { destroyINIMGR(); }

void installThreadSteps() {
    threads::setThreadHooks({
        [] {
            PATCHTHREAD();
            ATTACHTHREAD();
        },
        [] { DETACHTHREAD(); },
    });
}

}  // namespace kv
