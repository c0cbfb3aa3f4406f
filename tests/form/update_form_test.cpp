// The update form on a toy table, as an editor configures it: the accept-all
// pass, failed changes and their question, what counts as a change, the
// navigation request, the tab change and the help button of the toolbar.
#include "platform/window/frame_toolbar.h"
#include "platform/window/help.h"
#include "platform/window/properties.h"
#include "tests/form/form_driver.h"
#include "tests/form/job_thread.h"
#include "tests/form/stand_in_frame.h"
#include "tests/form/toy_form.h"
#include "tests/store/station.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace kv::window;
using errors::BUTTON_CANCEL;
using errors::BUTTON_NO;
using errors::BUTTON_YES;

// The question asked before the window closes with unsaved changes. Yes is its default button, and
// the close-box test counts on a press with no scripted answer taking that default.
const BoxWords kChangesWillBeLost{"Changes will be lost!", "Are you sure you want to cancel?", BUTTON_YES | BUTTON_NO,
                                  BUTTON_YES};
// The question asked after each failed write. Yes tries the write again, Cancel keeps the window
// open, and No goes on to the loss question above.
const BoxWords kRetrySave{"Record Update Error",
                          "An error was experienced changing this record. Do you want to try to save again?",
                          BUTTON_YES | BUTTON_NO | BUTTON_CANCEL, BUTTON_CANCEL};

// Members are destroyed in reverse order, so the editor thread, declared last, goes first. Its
// jobs still use the table, the hooks and response, and the presenter and frame are still alive
// when it stops.
class UpdateForm : public ::testing::Test {
protected:
    // Opens the toy editor for request on the editor thread, as a register
    // would: an insert on a cleared record, a change on the record at position.
    Window& open(std::uint8_t request, store::Position position = 0) {
        // The post does not wait. runToyEditor blocks on the editor thread until the window
        // closes, so the test thread can go on to find the window and drive it. A position of 0
        // reads nothing into the buffer.
        editor.post([this, request, position] {
            if (request == REQUEST_Insert) toy.set({});
            if (position != 0) toy.read(position);
            response = runToyEditor(toy, request, hooks);
        });
        // This waits for the window to appear on the other thread. Activating it sends keyboard
        // input and the frame's toolbar to it.
        EXPECT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("Toy")) != nullptr; }));
        Window& window = *openWindowOf(QStringLiteral("Toy"));
        activate(window);
        return window;
    }
    // The editor thread turns idle only after runToyEditor has returned, that is, once the window
    // has closed and response has been set.
    bool closed() { return settleUntil([this] { return editor.idle(); }); }
    // The table's jobs belong to its thread, so they run synchronously on the editor thread rather
    // than on the test thread.
    std::vector<ToyRecord> stored() {
        std::vector<ToyRecord> records;
        editor.run([&] { records = toy.stored(); });
        return records;
    }
    store::Position add(const ToyRecord& record) {
        store::Position position = 0;
        editor.run([&] { position = toy.add(record); });
        return position;
    }
    // Makes every write of a record of the toy table fail, or lets it succeed again.
    void refuseUpdates(bool refuse) {
        // A BEFORE UPDATE trigger aborts every update of a stored record. Inserts still succeed,
        // so add() keeps working while the trigger is in place. An empty string back from rawExec
        // means the statement ran.
        const QString sql = refuse ? "CREATE TRIGGER refuse BEFORE UPDATE ON records BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                   : "DROP TRIGGER refuse";
        ASSERT_EQ(store::test::rawExec(dir.file("TOY.sqlite"), sql), QString());
    }

    // The temporary directory is declared first so that it outlives the table and the thread that
    // write into it.
    TempDirScope dir;
    errors::ScriptedPresenter presenter;
    StandInFrame frame;
    ToyTable toy;
    ToyHooks hooks;
    int response = 0;
    JobThread editor;
};

// The insert opens on tab 1 with NOTE empty. The first OK must switch the sheet to tab 2 and focus
// NOTE, and it must show no box and leave the window open. The second OK completes with code 0.
TEST_F(UpdateForm, OkStopsAtAnEmptyRequiredEntryOnAHiddenTabWithoutAMessage) {
    Window& window = open(REQUEST_Insert);
    ASSERT_EQ(window.prop(toy::SHEET, PROP_Selected), 1);
    typeInto(window, toy::NAME, "Rex");
    click(window, toy::OK);
    EXPECT_FALSE(editor.idle());
    EXPECT_EQ(window.prop(toy::SHEET, PROP_Selected), 2);
    EXPECT_EQ(window.focusedControl(), toy::NOTE);
    EXPECT_TRUE(presenter.shown().empty());

    typeInto(window, toy::NOTE, "tame");
    click(window, toy::OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    EXPECT_EQ(stored(), std::vector<ToyRecord>({{0, "Rex", "tame"}}));
}

// Each round adds a fresh record and scripts a pair of answers for each failed write: OK to the
// store's message, then the case's answer to the retry question. In the first case, Yes writes
// again, fails again, and Cancel answers the second question. So both counts equal the number of
// answers.
TEST_F(UpdateForm, AFailedWriteAsksWhetherToTryAgain) {
    struct Case {
        std::vector<unsigned> answers;  // to the question after each failed write
        bool staysOpen;
    };
    const std::vector<Case> cases{
        {{BUTTON_YES, BUTTON_CANCEL}, true},  // tries again, fails again, then keeps the window
        {{BUTTON_CANCEL}, true},
        {{BUTTON_NO}, false},  // closes unsaved, once the user agrees to lose the changes
    };
    for (const Case& c : cases) {
        const store::Position position = add({5, "Rex", "tame"});
        refuseUpdates(true);
        presenter.clear();
        for (unsigned answer : c.answers) {
            presenter.answer(errors::BUTTON_OK);  // the store's message that the write failed
            presenter.answer(answer);
        }
        Window& window = open(REQUEST_Change, position);
        typeInto(window, toy::NAME, "Max");
        click(window, toy::OK);

        std::vector<BoxWords> retries;
        for (const errors::MessageBoxSpec& box : presenter.shown())
            if (box.title == kRetrySave.title) retries.push_back(wordsOf(box));
        EXPECT_EQ(retries, std::vector<BoxWords>(c.answers.size(), kRetrySave));
        EXPECT_EQ(presenter.titles().count("Record was not updated"), qsizetype(c.answers.size()));
        // The trigger is dropped before the window goes on, so the next OK writes and the next
        // round starts with updates allowed.
        refuseUpdates(false);
        // No is followed by the loss question, which has no scripted answer. It ends as the last
        // box shown, and the window closes with the stored name unchanged.
        if (!c.staysOpen) {
            ASSERT_TRUE(closed());
            EXPECT_EQ(wordsOf(presenter.shown().back()), kChangesWillBeLost);
            EXPECT_EQ(response, RESPONSE_Cancelled);
            EXPECT_EQ(stored().back().name, "Rex");
            continue;
        }
        ASSERT_FALSE(editor.idle());
        EXPECT_EQ(window.focusedControl(), toy::NAME);
        EXPECT_EQ(shownText(window, toy::NAME), "Max");
        click(window, toy::OK);  // the store takes it now
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, RESPONSE_Completed);
        EXPECT_EQ(stored().back().name, "Max");
    }
}

TEST_F(UpdateForm, AFieldTheWindowSetsAfterPrimingCountsAsAChange) {
    // Without the hook, Cancel on a fresh insert asks nothing. When onOpen sets NOTE after
    // priming, the buffer differs from what was primed, so Cancel asks the loss question exactly
    // once.
    for (bool setOnOpen : {false, true}) {
        presenter.clear();
        hooks.onOpen = setOnOpen ? [](ToyTable& table) { table.set({0, "", "auto"}); } : std::function<void(ToyTable&)>();
        Window& window = open(REQUEST_Insert);
        click(window, toy::CANCEL);
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, RESPONSE_Cancelled);
        EXPECT_EQ(presenter.shown().size(), setOnOpen ? 1u : 0u);
    }
}

// run() is used rather than open() because the window never appears. runToyEditor returns at once
// with Cancelled, showing no box and storing nothing.
TEST_F(UpdateForm, AnInsertThatPrimingRefusesNeverOpens) {
    hooks.refuseInsert = true;
    editor.run([this] { response = runToyEditor(toy, REQUEST_Insert, hooks); });
    EXPECT_EQ(response, RESPONSE_Cancelled);
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_TRUE(stored().empty());
}

// "Max" is only typed, never confirmed by leaving the entry, yet the close box still treats it as
// a change. No keeps the window, the text and the focus. The second press takes the default Yes
// and discards the change.
TEST_F(UpdateForm, CloseBoxCountsWhatIsTypedButNotConfirmed) {
    const store::Position position = add({5, "Rex", "tame"});
    Window& window = open(REQUEST_Change, position);
    typeInto(window, toy::NAME, "Max");
    presenter.answer(BUTTON_NO);
    closeBox(window);
    EXPECT_EQ(presenter.titles(), QStringList({"Changes will be lost!"}));
    ASSERT_FALSE(editor.idle());
    EXPECT_EQ(shownText(window, toy::NAME), "Max");
    EXPECT_EQ(window.focusedControl(), toy::NAME);

    closeBox(window);  // Yes, the default
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Cancelled);
    EXPECT_EQ(stored().back().name, "Rex");
}

// A save started from the toolbar leaves the navigation request for the
// caller; one that stopped must not send the caller on later.
TEST_F(UpdateForm, OnlyAToolbarSaveThatCompletesKeepsTheNavigationRequest) {
    // vcr is the navigation request that the form leaves in the table after a toolbar save.
    struct Case {
        const char* what;
        bool fillRequired;                     // before the toolbar press
        std::function<void(Window&)> finish;   // after it
        int response;
        int vcr;
    };
    const std::vector<Case> cases{
        {"completes", true, [](Window&) {}, RESPONSE_Completed, TOOLBAR_DOWN},
        {"stops, then OK", false,
         [](Window& w) {
             typeInto(w, toy::NOTE, "tame");
             click(w, toy::OK);
         },
         RESPONSE_Completed, 0},
        {"stops, then the close box", false, [](Window& w) { closeBox(w); }, RESPONSE_Cancelled, 0},
    };
    // While the save is stopped at the empty NOTE, the request TOOLBAR_DOWN is already set.
    // Finishing by OK or by the close box must clear it back to 0. Only the save that completes
    // straight from the toolbar keeps it.
    for (const Case& c : cases) {
        Window& window = open(REQUEST_Insert);
        if (c.fillRequired) typeInto(window, toy::NOTE, "tame");
        click(frame.button(TOOLBAR_DOWN));
        if (!c.fillRequired) {
            ASSERT_FALSE(editor.idle()) << c.what;
            EXPECT_EQ(toy.vcr, TOOLBAR_DOWN);
        }
        c.finish(window);
        ASSERT_TRUE(closed()) << c.what;
        EXPECT_EQ(response, c.response) << c.what;
        EXPECT_EQ(toy.vcr, c.vcr) << c.what;
        // The same table serves every round, so the request is reset before the next window opens.
        toy.vcr = 0;
    }
}

// The frame forwards only enabled buttons, but a press may arrive after
// another window set the toolbar.
TEST_F(UpdateForm, AButtonTheFormDisablesDoesNothingEvenWhenItsPressArrives) {
    // NOTE is filled so that a press acted on as a save would succeed and close the window.
    // Posting EVENT_Accepted directly skips the frame's enabled check, so the open window and the
    // untouched vcr show each press was ignored.
    Window& window = open(REQUEST_Insert);
    typeInto(window, toy::NOTE, "tame");
    for (int button : {TOOLBAR_CHANGE, TOOLBAR_BOTTOM, TOOLBAR_UP, TOOLBAR_LOCATE}) {
        window.post(EVENT_Accepted, button, 0);
        settle();
        EXPECT_FALSE(editor.idle()) << button;
        EXPECT_EQ(toy.vcr, 0) << button;
    }
}

// The tip and enabled state are changed as another window would change them, and the record buffer
// is changed behind the form. Selecting tab 2 must restore the toolbar and show the buffer's
// "Max".
TEST_F(UpdateForm, ATabChangeRedisplaysAndTakesTheToolbarAgain) {
    const store::Position position = add({5, "Rex", "tame"});
    Window& window = open(REQUEST_Change, position);
    FrameToolbar::setTip(TOOLBAR_DOWN, "another window's tip");
    FrameToolbar::setEnabled(TOOLBAR_DOWN, false);
    toy.set({5, "Max", "tame"});
    window.setProp(toy::SHEET, PROP_Selected, 2);
    settle();
    EXPECT_EQ(FrameToolbar::tip(TOOLBAR_DOWN), "Save changes and go to next record");
    EXPECT_TRUE(FrameToolbar::isEnabled(TOOLBAR_DOWN));
    EXPECT_EQ(shownText(window, toy::NAME), "Max");
}

TEST_F(UpdateForm, TheToolbarHelpButtonPressesTheHelpKey) {
    QStringList opened;
    // The handler captures a local by reference, so it is cleared at the end of the test before
    // that local goes away.
    setHelpHandler([&opened](const QString& keyword) { opened.append(keyword); });
    Window& window = open(REQUEST_Insert);
    ASSERT_TRUE(FrameToolbar::isEnabled(TOOLBAR_HELP));
    focusOn(window, toy::NAME);
    click(frame.button(TOOLBAR_HELP));
    EXPECT_EQ(opened, QStringList({"ToyTopic"}));
    setHelpHandler({});
}

}  // namespace
}  // namespace kv::test
