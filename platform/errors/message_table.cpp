/*
 * Holds the default English messages as one constant array and finds an entry by a linear search
 * on its id. Each entry pairs an id with its title, its text, its icon, its button bits and its
 * one default button. The texts carry %File and %ErrorText for ErrorClass to fill in, and '|'
 * breaks their lines. The array holds 17 entries, one for each of the 17 Msg values, so a new Msg
 * needs a new entry here and a larger count.
 */
#include "platform/errors/message_table.h"

#include <array>
#include <stdexcept>

namespace kv::errors {

namespace {

// These are the two answers of the questions. Every question entry defaults to BUTTON_YES, except
// RetrySave, which adds Cancel and defaults to it.
constexpr unsigned YesNo = BUTTON_YES | BUTTON_NO;

// The entries need not follow the enum order, because defaultMessage searches by id. If an id
// appeared twice, the first matching entry would win.
constexpr std::array<MessageEntry, 17> table{{
    // The reason is said at once, as the other store messages say theirs,
    // and not only at each later save that the file refuses.
    {Msg::AccessDenied, "Access Denied", "Could not get write access to %File so trying read-only.  Error: %ErrorText.",
     MessageIcon::Exclamation, BUTTON_OK, BUTTON_OK},
    {Msg::InvalidKey, "Invalid Key", "%File key file is invalid. Key must be rebuilt.",
     MessageIcon::Exclamation, BUTTON_OK, BUTTON_OK},
    {Msg::CreateFailed, "File Creation Error", "Error: (%ErrorText) creating %File.",
     MessageIcon::Hand, BUTTON_OK, BUTTON_OK},
    {Msg::RebuildKeyFailed, "Key was not built", "Error: (%ErrorText) repairing key for %File.",
     MessageIcon::Hand, BUTTON_OK, BUTTON_OK},
    {Msg::OpenFailed, "File Access Error", "File %File could not be opened.  Error: %ErrorText.",
     MessageIcon::Hand, BUTTON_OK, BUTTON_OK},
    {Msg::UseClosedFile, "File Usage Error", "Attempt to use file (%File) before it was opened",
     MessageIcon::Hand, BUTTON_OK, BUTTON_OK},
    {Msg::FrameTransactionFailed, "Transaction cancelled",
     "Error: (%ErrorText) attempting to frame the transaction on %File.", MessageIcon::Hand, BUTTON_OK,
     BUTTON_OK},
    {Msg::ReadFailed, "File Read Error", "Error: (%ErrorText) reading %File.", MessageIcon::Hand,
     BUTTON_OK, BUTTON_OK},
    {Msg::ConfirmDelete, "Confirm Delete", "Are you sure you want to delete the highlighted record?",
     MessageIcon::Question, YesNo, BUTTON_YES},
    {Msg::DeleteFailed, "Record was not deleted",
     "An error (%ErrorText) was experienced when deleting from the %File file.", MessageIcon::Exclamation,
     BUTTON_OK, BUTTON_OK},
    {Msg::RetryDelete, "Record Delete Error",
     "An error was experienced deleting this record. Do you want to try to delete it again?",
     MessageIcon::Question, YesNo, BUTTON_YES},
    {Msg::ConfirmCancel, "Changes will be lost!", "Are you sure you want to cancel?", MessageIcon::Question,
     YesNo, BUTTON_YES},
    {Msg::AddFailed, "Record Insert Error",
     "An error was experienced during the creation of a record.|File: %File|Error: %ErrorText.",
     MessageIcon::Exclamation, BUTTON_OK, BUTTON_OK},
    {Msg::ChangedByOther, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
     "Button or Ctrl+H to recall your changes.",
     MessageIcon::Exclamation, BUTTON_OK, BUTTON_OK},
    {Msg::PutFailed, "Record was not updated",
     "An error (%ErrorText) was experienced when making changes to the %File file.",
     MessageIcon::Exclamation, BUTTON_OK, BUTTON_OK},
    {Msg::RetrySave, "Record Update Error",
     "An error was experienced changing this record. Do you want to try to save again?",
     MessageIcon::Question, YesNo | BUTTON_CANCEL, BUTTON_CANCEL},
    {Msg::NoRecords, "No Records", "There are no records available to process.", MessageIcon::Information,
     BUTTON_OK, BUTTON_OK},
}};

}  // namespace

// The returned reference points into static storage, so it stays valid for the whole run. An id
// with no entry throws std::logic_error instead of returning an empty box, and ErrorClass::box
// passes that on to its caller.
const MessageEntry& defaultMessage(Msg id) {
    for (const MessageEntry& entry : table)
        if (entry.id == id) return entry;
    throw std::logic_error("message missing from the default table");
}

}  // namespace kv::errors
