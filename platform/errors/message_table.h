#pragma once
// The default English message table of the error manager: every message the
// record store, the update forms and the report procedures show.
#include "platform/errors/message_presenter.h"

namespace kv::errors {

// One id per message of the table.
enum class Msg {
    AccessDenied,            // write access refused, trying read-only
    InvalidKey,              // key must be rebuilt
    CreateFailed,            // data file could not be created
    RebuildKeyFailed,        // key rebuild failed
    OpenFailed,              // data file could not be opened
    UseClosedFile,           // table used before it was opened
    FrameTransactionFailed,  // transaction could not be begun
    ReadFailed,              // a record could not be read
    ConfirmDelete,           // delete question
    DeleteFailed,            // delete was not written, with its reason
    RetryDelete,             // delete failed: try again?
    ConfirmCancel,           // cancel a changed form?
    AddFailed,               // insert failed
    ChangedByOther,          // another station changed the record
    PutFailed,               // change was not written
    RetrySave,               // change failed: try again?
    NoRecords,               // nothing for a report to process
};

// A message as the table holds it: the text may carry the placeholders
// %File and %ErrorText, and '|' separates its lines.
struct MessageEntry {
    Msg id;
    const char* title;   // UTF-8
    const char* text;    // UTF-8
    MessageIcon icon;
    unsigned buttons;        // MessageButton bits
    unsigned defaultButton;  // one MessageButton bit
};

// The entry of the default table for id.
const MessageEntry& defaultMessage(Msg id);

}  // namespace kv::errors
