/*
 * Checks ErrorClass against a table of every message it is expected to show: exact titles, texts
 * with the file and error text filled in, buttons and default button. Further tests pin down three
 * rules. Substitution runs once over the template. Procedure names form a stack whose extra pops
 * do nothing. THROW hands the box to the registered presenter and answers with its choice, or with
 * the default button when none is registered.
 */
#include "platform/errors/error_class.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

namespace kv::errors {
namespace {

// One message as it should read; buttons is a mask of BUTTON_ flags, and defaultButton is one of
// them.
struct Expected {
    Msg id;
    const char* title;
    const char* text;  // with %File = "forma1", %ErrorText = "disk full"
    unsigned buttons;
    unsigned defaultButton;
};

// Texts are compared whole, so the double spaces and the | separators in AddFailed are part of
// what must be shown.
const Expected expectedMessages[] = {
    {Msg::AccessDenied, "Access Denied",
     "Could not get write access to forma1 so trying read-only.  Error: disk full.", BUTTON_OK, BUTTON_OK},
    {Msg::InvalidKey, "Invalid Key", "forma1 key file is invalid. Key must be rebuilt.", BUTTON_OK,
     BUTTON_OK},
    {Msg::CreateFailed, "File Creation Error", "Error: (disk full) creating forma1.", BUTTON_OK, BUTTON_OK},
    {Msg::RebuildKeyFailed, "Key was not built", "Error: (disk full) repairing key for forma1.", BUTTON_OK,
     BUTTON_OK},
    {Msg::OpenFailed, "File Access Error", "File forma1 could not be opened.  Error: disk full.", BUTTON_OK,
     BUTTON_OK},
    {Msg::UseClosedFile, "File Usage Error", "Attempt to use file (forma1) before it was opened", BUTTON_OK,
     BUTTON_OK},
    {Msg::FrameTransactionFailed, "Transaction cancelled",
     "Error: (disk full) attempting to frame the transaction on forma1.", BUTTON_OK, BUTTON_OK},
    {Msg::ConfirmDelete, "Confirm Delete", "Are you sure you want to delete the highlighted record?",
     BUTTON_YES | BUTTON_NO, BUTTON_YES},
    {Msg::DeleteFailed, "Record was not deleted",
     "An error (disk full) was experienced when deleting from the forma1 file.", BUTTON_OK, BUTTON_OK},
    {Msg::RetryDelete, "Record Delete Error",
     "An error was experienced deleting this record. Do you want to try to delete it again?",
     BUTTON_YES | BUTTON_NO, BUTTON_YES},
    {Msg::ConfirmCancel, "Changes will be lost!", "Are you sure you want to cancel?", BUTTON_YES | BUTTON_NO,
     BUTTON_YES},
    {Msg::AddFailed, "Record Insert Error",
     "An error was experienced during the creation of a record.|File: forma1|Error: disk full.", BUTTON_OK,
     BUTTON_OK},
    {Msg::ChangedByOther, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto "
     "Button or Ctrl+H to recall your changes.",
     BUTTON_OK, BUTTON_OK},
    {Msg::PutFailed, "Record was not updated",
     "An error (disk full) was experienced when making changes to the forma1 file.", BUTTON_OK, BUTTON_OK},
    {Msg::RetrySave, "Record Update Error",
     "An error was experienced changing this record. Do you want to try to save again?",
     BUTTON_YES | BUTTON_NO | BUTTON_CANCEL, BUTTON_CANCEL},
    {Msg::NoRecords, "No Records", "There are no records available to process.", BUTTON_OK, BUTTON_OK},
};

TEST(ErrorClass, MessagesReadWordForWordWithTheirFieldsFilledIn) {
    ErrorClass errors;
    errors.SETFILE("forma1");
    errors.SETERRORTEXT("disk full");
    // SCOPED_TRACE tags each failure with the message's title, since one test walks every row.
    for (const Expected& e : expectedMessages) {
        SCOPED_TRACE(e.title);
        const MessageBoxSpec box = errors.box(e.id);
        EXPECT_EQ(box.title, QString::fromUtf8(e.title));
        EXPECT_EQ(box.text, QString::fromUtf8(e.text));
        EXPECT_EQ(box.buttons, e.buttons);
        EXPECT_EQ(box.defaultButton, e.defaultButton);
    }
    // NoRecords is the one entry whose icon is checked: it must be informational.
    EXPECT_EQ(errors.box(Msg::NoRecords).icon, MessageIcon::Information);
}

TEST(ErrorClass, AValueHoldingAPlaceholderIsNotSubstitutedAgain) {
    ErrorClass errors;
    // Each value names the other's placeholder, and the expected text keeps them literal, so a
    // second pass over the filled text would fail the test.
    errors.SETFILE("%ErrorText");
    errors.SETERRORTEXT("%File");
    EXPECT_EQ(errors.box(Msg::CreateFailed).text, "Error: (%File) creating %ErrorText.");
}

TEST(ErrorClass, ProcedureNamesNestAndAnExtraRemovalIsHarmless) {
    ErrorClass errors;
    EXPECT_EQ(errors.procedureName(), "");
    errors.SETPROCEDURENAME("BrowseForma_1");
    errors.SETPROCEDURENAME("UpdateForma_1");
    EXPECT_EQ(errors.procedureName(), "UpdateForma_1");
    EXPECT_EQ(errors.procedureNames(), QStringList({"BrowseForma_1", "UpdateForma_1"}));
    // With no argument, SETPROCEDURENAME removes the last name pushed.
    errors.SETPROCEDURENAME();
    EXPECT_EQ(errors.procedureName(), "BrowseForma_1");
    // Two removals from a one-name stack: the second finds it empty and must leave it empty rather
    // than fail.
    errors.SETPROCEDURENAME();
    errors.SETPROCEDURENAME();
    EXPECT_TRUE(errors.procedureNames().isEmpty());
}

TEST(ErrorClass, ThrowShowsThroughThePresenterAndReturnsItsAnswer) {
    ErrorClass errors;
    // RetrySave's default is Cancel, so with nothing registered THROW answers Cancel.
    EXPECT_EQ(errors.THROW(Msg::RetrySave), unsigned(BUTTON_CANCEL)) << "no presenter: the default button";
    {
        // The presenter is scoped: leaving the block must unregister it, as checked after the
        // block.
        ScriptedPresenter presenter;
        presenter.answer(BUTTON_NO);
        EXPECT_EQ(errors.THROW(Msg::ConfirmDelete), unsigned(BUTTON_NO));
        // THROWFILE fills the file and error text for this one box; OpenFailed offers only OK,
        // which is the expected answer.
        EXPECT_EQ(errors.THROWFILE(Msg::OpenFailed, "anim", "locked"), unsigned(BUTTON_OK));
        ASSERT_EQ(presenter.shown().size(), 2u);
        EXPECT_EQ(presenter.shown()[1].text, "File anim could not be opened.  Error: locked.");
        EXPECT_EQ(presenter.titles(), QStringList({"Confirm Delete", "File Access Error"}));
    }
    EXPECT_EQ(messagePresenter(), nullptr);
}

}  // namespace
}  // namespace kv::errors
