#pragma once
// The steps that run when the process starts and ends and when each logical
// thread starts and ends, in the order the program relies on:
//   process start: PATCHTHREAD, ATTACHPROCESS, ATTACHTHREAD (main thread)
//   thread start:  PATCHTHREAD, ATTACHTHREAD (on the new thread)
//   thread end:    DETACHTHREAD
//   process end:   DETACHTHREAD (main thread), DETACHPROCESS

namespace kv {

// Gives the running thread its own instances of the tables, their record
// buffers cleared.
void PATCHTHREAD();
// Blanks the program-wide texts that do not come from the installation and
// constructs the INI manager.
void ATTACHPROCESS();
// Constructs the thread's error manager, clears its request, response and
// navigation request, and constructs its DICTIONARY (the table managers).
void ATTACHTHREAD();
// Destroys the thread's DICTIONARY, then its error manager, then its tables.
void DETACHTHREAD();
// Destroys the INI manager.
void DETACHPROCESS();

// Makes every logical thread started from now on run PATCHTHREAD and
// ATTACHTHREAD before its procedure and DETACHTHREAD after it.
void installThreadSteps();

}  // namespace kv
