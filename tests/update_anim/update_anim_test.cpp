// The animal editor run as the register runs it: on the register's logical
// thread, with the request in GLOBALREQUEST, over real data files, in a
// frame whose toolbar follows it.
#include "data/table_layouts.h"
#include "frame/focus_highlight.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/properties.h"
#include "platform/window/window_manager.h"
#include "register/update_anim.h"
#include "tests/form/form_driver.h"
#include "tests/form/job_thread.h"
#include "tests/form/stand_in_frame.h"
#include "tests/store/station.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QHash>
#include <gtest/gtest.h>
#include <set>

namespace kv::test {
namespace {

using namespace kv::window;
using errors::BUTTON_NO;
using errors::BUTTON_OK;
using errors::BUTTON_YES;

// The editor's controls.
constexpr int NFORM = 4, NPP = 5, KICHKA = 6, INVENT = 7, POL = 14, PORODA = 15, VOSRAST = 16, PRIM = 17;
// Control numbers of the editor's OK and Cancel buttons.
constexpr int OK = 22, CANCEL = 23;

// One animal row in the form the tests compare it. The defaulted == compares every field.
struct Animal {
    qint64 nform = 0;
    qint64 npp = 0;
    QString kichka, invent, pol, poroda, vosrast, prim;
    bool operator==(const Animal&) const = default;
};

// googletest uses this to print an Animal in failure messages.
void PrintTo(const Animal& a, std::ostream* out) {
    *out << '{' << a.nform << ", " << a.npp;
    for (const QString* text : {&a.kichka, &a.invent, &a.pol, &a.poroda, &a.vosrast, &a.prim})
        *out << ", \"" << text->toStdString() << '"';
    *out << '}';
}

// Reads the record's fields in the struct's member order.
Animal animalOf(const RecordBuffer& record) {
    return {record.number(ANI_NFORM),   record.number(ANI_NPP),    record.text(ANI_KICHKA), record.text(ANI_INVENT),
            record.text(ANI_POL),       record.text(ANI_PORODA),   record.text(ANI_VOSRAST), record.text(ANI_PRIM)};
}

// Clears the record first, so only the fields set below carry values.
void put(RecordBuffer& record, const Animal& a) {
    record.clear();
    record.setNumber(ANI_NFORM, a.nform);
    record.setNumber(ANI_NPP, a.npp);
    const std::pair<int, const QString*> texts[] = {{ANI_KICHKA, &a.kichka}, {ANI_INVENT, &a.invent},
                                                    {ANI_POL, &a.pol},       {ANI_PORODA, &a.poroda},
                                                    {ANI_VOSRAST, &a.vosrast}, {ANI_PRIM, &a.prim}};
    for (const auto& [field, text] : texts) record.setText(field, *text);
}

// What the program's start gives the process and every thread it starts.
struct ProgramSetUp {
    // Creates the INIMGR manager and initialises it from the ini file, then installs the thread
    // steps. The destructor undoes these steps in reverse order.
    ProgramSetUp() {
        constructINIMGR();
        INIMGR().INIT(QStringLiteral("Kvendar.INI"));
        installThreadSteps();
    }
    ~ProgramSetUp() {
        threads::setThreadHooks({});
        INIMGR().KILL();
        destroyINIMGR();
    }
};

// Members are destroyed in reverse declaration order. The two job threads therefore go before the
// frame, the presenter, the program setup and the temporary directory.
class UpdateAnimTest : public ::testing::Test {
protected:
    // The certificates that the animals of these tests belong to.
    void SetUp() override {
        // Positions are stored in the order 7, 9, 1234, so certificatePositions[0] belongs to
        // certificate 7.
        for (qint64 number : {7, 9, 1234}) certificatePositions.push_back(addCertificate(number));
    }

    // Calls the editor on the register's thread as the register does: with
    // the tables open, the record primed, the request in GLOBALREQUEST; the
    // answer and the navigation request are kept.
    void call(std::uint8_t request, const std::function<void(ThreadTables&)>& prime) {
        // Posts the job to the register thread. The editor may still be running when call()
        // returns; closed() waits for the job to finish.
        registerThread.post([this, request, prime] {
            ThreadTables& tables = threadTables();
            // The relation is opened before prime, so prime's fetch works on open tables.
            tables.RELATE_ANIM->OPEN();
            prime(tables);
            // Cleared before the call, so a non-zero value afterwards must come from the editor.
            VCRREQUEST() = 0;
            GLOBALREQUEST() = request;
            UpdateAnim();
            // Both values are copied on the register thread after UpdateAnim returns, and the test
            // reads them after closed().
            response = GLOBALRESPONSE();
            vcr = VCRREQUEST();
            tables.RELATE_ANIM->CLOSE();
        });
    }
    // An open editor: for an insert of an animal of a certificate, or for a
    // change or view of the stored animal at position.
    Window& open(std::uint8_t request, qint64 nformOrPosition) {
        // Change fetches the stored animal at the position. Every other request gets a cleared
        // record with only NFORM set to the given certificate number.
        call(request, [request, nformOrPosition](ThreadTables& tables) {
            if (request == REQUEST_Change) {
                tables.ACCESS_ANIM->fetchPosition(nformOrPosition);
            } else {
                tables.ANI_RECORD.clear();
                tables.ANI_RECORD.setNumber(ANI_NFORM, nformOrPosition);
            }
        });
        // The editor's window is looked up by its name, "UpdateAnim".
        EXPECT_TRUE(settleUntil([] { return openWindowOf(QStringLiteral("UpdateAnim")) != nullptr; }));
        Window& window = *openWindowOf(QStringLiteral("UpdateAnim"));
        activate(window);
        return window;
    }
    // True once the register thread has no job left, that is, once UpdateAnim has returned and the
    // tables are closed.
    bool closed() { return settleUntil([this] { return registerThread.idle(); }); }

    // Another station's jobs, on a thread with its own connections.
    store::Position addCertificate(qint64 number) {
        store::Position position = 0;
        station.run([&] {
            ThreadTables& tables = threadTables();
            tables.RELATE_FORMA1->OPEN();
            tables.FRM_RECORD.clear();
            tables.FRM_RECORD.setNumber(FRM_NOMSV, number);
            // A certificate insert must succeed, or the tests that use it have no parent record.
            EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done);
            position = tables.ACCESS_FORMA1->position();
            tables.RELATE_FORMA1->CLOSE();
        });
        return position;
    }
    // Fetches the certificate, calls SAVE, sets the new number and updates it, as a second station
    // would.
    void renumberCertificate(store::Position position, qint64 number) {
        station.run([&] {
            ThreadTables& tables = threadTables();
            tables.RELATE_FORMA1->OPEN();
            tables.ACCESS_FORMA1->fetchPosition(position);
            tables.RELATE_FORMA1->SAVE();
            tables.FRM_RECORD.setNumber(FRM_NOMSV, number);
            EXPECT_EQ(tables.RELATE_FORMA1->UPDATE(false), store::Outcome::Done);
            tables.RELATE_FORMA1->CLOSE();
        });
    }
    // Stores an animal from the station and returns its position. The insert's outcome is not
    // checked here.
    store::Position add(const Animal& animal) {
        store::Position position = 0;
        station.run([&] {
            ThreadTables& tables = threadTables();
            tables.RELATE_ANIM->OPEN();
            put(tables.ANI_RECORD, animal);
            tables.ACCESS_ANIM->INSERT();
            position = tables.ACCESS_ANIM->position();
            tables.RELATE_ANIM->CLOSE();
        });
        return position;
    }
    // Edits the stored animal from the station, which is how the tests change a record under an
    // open editor.
    void change(store::Position position, const std::function<void(RecordBuffer&)>& edit) {
        station.run([&] {
            ThreadTables& tables = threadTables();
            tables.RELATE_ANIM->OPEN();
            tables.ACCESS_ANIM->fetchPosition(position);
            edit(tables.ANI_RECORD);
            tables.RELATE_ANIM->UPDATE(false);
            tables.RELATE_ANIM->CLOSE();
        });
    }
    // Reads the stored rows on the station and decodes each row's bytes through a record with the
    // animal layout.
    std::vector<Animal> stored() {
        std::vector<Animal> animals;
        station.run([&] {
            ThreadTables& tables = threadTables();
            tables.RELATE_ANIM->OPEN();
            std::vector<store::Row> rows;
            tables.ACCESS_ANIM->readRecordOrder(0, 100, rows);
            tables.RELATE_ANIM->CLOSE();
            RecordBuffer record(animLayout());
            for (const store::Row& row : rows) {
                record.setBytes(row.bytes);
                animals.push_back(animalOf(record));
            }
        });
        return animals;
    }
    // Runs SQL directly on the animal data file. An empty result string means no error occurred.
    void rawSql(const QString& sql) { ASSERT_EQ(store::test::rawExec(dir.file("ANIM.sqlite"), sql), QString()); }

    TempDirScope dir;
    ProgramSetUp program;
    errors::ScriptedPresenter presenter;
    StandInFrame frame;
    int response = 0;
    int vcr = 0;
    JobThread registerThread;
    JobThread station;
    std::vector<store::Position> certificatePositions;  // of 7, 9 and 1234
};

// An animal of certificate 7, used as the stored record in several tests.
const Animal kRex{7, 1, "Rex", "A-1", "бык", "", "2 года", ""};

// An insert on certificate 1234 shows its number in a read-only, highlighted NFORM with focus on
// it. Typed values are then stored as one animal.
TEST_F(UpdateAnimTest, InsertOpensOnTheCertificateNumberAndSavesTheAnimal) {
    Window& window = open(REQUEST_Insert, 1234);
    EXPECT_EQ(window.propText(0, PROP_Text), QString::fromUtf8("Информация о животном"));
    EXPECT_EQ(shownText(window, NFORM).trimmed(), "1234");
    for (int entry : {NPP, KICHKA, INVENT, POL, PORODA, VOSRAST, PRIM}) EXPECT_EQ(shownText(window, entry).trimmed(), "");
    EXPECT_EQ(window.focusedControl(), NFORM);
    EXPECT_EQ(window.prop(NFORM, PROP_ReadOnly), 1);
    EXPECT_EQ(window.prop(NFORM, PROP_Color), HIGHLIGHT_OTHER);

    const Animal zorka{1234, 3, "Зорька", "A-17", "корова", "чёрно-пёстрая", "3 года", "стельная"};
    const std::pair<int, QString> typed[] = {{NPP, "3"},           {KICHKA, zorka.kichka}, {INVENT, zorka.invent},
                                             {POL, zorka.pol},     {PORODA, zorka.poroda}, {VOSRAST, zorka.vosrast},
                                             {PRIM, zorka.prim}};
    // NPP is typed as "3" and stored as the number 3.
    for (const auto& [entry, text] : typed) typeText(window, entry, text);
    click(window, OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    EXPECT_EQ(stored(), std::vector<Animal>({zorka}));
    EXPECT_TRUE(presenter.shown().empty());
    // Showing the window adds an "UpdateAnim" sector to INIMGR. A delete, which never opens the
    // window, adds none.
    EXPECT_TRUE(INIMGR().sectors().contains("UpdateAnim"));
}

TEST_F(UpdateAnimTest, OkWithNothingChangedCompletesWithoutWriting) {
    const store::Position position = add(kRex);
    // Any write would now fail loudly.
    rawSql("CREATE TRIGGER refuse BEFORE UPDATE ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // With the trigger in place any update would abort, so a Completed response with no message
    // box shows no update was tried.
    Window& window = open(REQUEST_Change, position);
    click(window, OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_EQ(stored(), std::vector<Animal>({kRex}));
}

// The first Cancel is answered No, which keeps the window and the typed name. The second Cancel
// takes the box's default Yes and closes without saving.
TEST_F(UpdateAnimTest, CancelAfterAChangeAsksAndNoKeepsTheTypedValues) {
    const store::Position position = add(kRex);
    Window& window = open(REQUEST_Change, position);
    typeText(window, KICHKA, "Майка");
    presenter.answer(BUTTON_NO);
    click(window, CANCEL);
    ASSERT_EQ(presenter.shown().size(), 1u);
    // BoxWords holds the title, the text, the buttons and the default button.
    EXPECT_EQ(wordsOf(presenter.shown()[0]), BoxWords({"Changes will be lost!", "Are you sure you want to cancel?",
                                                       BUTTON_YES | BUTTON_NO, BUTTON_YES}));
    // After No, the editor is still running on the register thread.
    ASSERT_FALSE(registerThread.idle());
    EXPECT_EQ(shownText(window, KICHKA), "Майка");

    click(window, CANCEL);  // Yes, the default
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Cancelled);
    EXPECT_EQ(stored(), std::vector<Animal>({kRex}));
}

// Answers like ScriptedPresenter and notes whether the editor's window was
// open when each box was shown.
class WatchingPresenter : public errors::ScriptedPresenter {
public:
    // Records whether the editor's window exists, then answers as its base class does.
    unsigned show(const errors::MessageBoxSpec& box) override {
        editorOpen.push_back(openWindowOf(QStringLiteral("UpdateAnim")) != nullptr);
        return ScriptedPresenter::show(box);
    }
    std::vector<bool> editorOpen;
};

// Each round adds a new copy of kRex. Yes deletes it, leaving 0 rows; No keeps it, leaving 1 row.
TEST_F(UpdateAnimTest, ADeleteAsksAndNeverOpensTheWindow) {
    for (unsigned answer : {BUTTON_YES, BUTTON_NO}) {
        const store::Position position = add(kRex);
        WatchingPresenter watching;
        watching.answer(answer);
        call(REQUEST_Delete, [position](ThreadTables& tables) { tables.ACCESS_ANIM->fetchPosition(position); });
        ASSERT_TRUE(closed());
        ASSERT_EQ(watching.shown().size(), 1u);
        EXPECT_EQ(wordsOf(watching.shown()[0]),
                  BoxWords({"Confirm Delete", "Are you sure you want to delete the highlighted record?",
                            BUTTON_YES | BUTTON_NO, BUTTON_YES}));
        // The confirmation box was shown while no editor window existed.
        EXPECT_EQ(watching.editorOpen, std::vector<bool>({false}));
        EXPECT_EQ(response, answer == BUTTON_YES ? RESPONSE_Completed : RESPONSE_Cancelled);
        EXPECT_EQ(stored().size(), answer == BUTTON_YES ? 0u : 1u);
    }
    EXPECT_FALSE(INIMGR().sectors().contains("UpdateAnim"));
}

// The user types Max while the station changes the name to Bob and NPP to 9. The first OK reloads
// the station's values, the history key brings back Max, and the second OK saves the merged
// animal.
TEST_F(UpdateAnimTest, AnotherStationsChangeIsShownAndCtrlHRecallsTheTypedValue) {
    const store::Position position = add(kRex);
    Window& window = open(REQUEST_Change, position);
    typeText(window, KICHKA, "Max");
    change(position, [](RecordBuffer& record) {
        record.setText(ANI_KICHKA, u"Bob");
        record.setNumber(ANI_NPP, 9);
    });
    click(window, OK);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(wordsOf(presenter.shown()[0]),
              BoxWords({"Record Was Not Updated",
                        "This record was changed by another station. Those changes will now be displayed. Use the "
                        "Ditto Button or Ctrl+H to recall your changes.",
                        BUTTON_OK, BUTTON_OK}));
    ASSERT_FALSE(registerThread.idle());
    // After the box, focus goes back to NFORM.
    EXPECT_EQ(window.focusedControl(), NFORM);
    EXPECT_EQ(shownText(window, KICHKA), "Bob");
    EXPECT_EQ(shownText(window, NPP).trimmed(), "9");

    pressHistoryKey(window, KICHKA);
    EXPECT_EQ(shownText(window, KICHKA), "Max");
    click(window, OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    Animal expected = kRex;
    expected.kichka = "Max";
    expected.npp = 9;
    // The stored row mixes both edits: the name Max from the editor and NPP 9 from the other
    // station.
    EXPECT_EQ(stored(), std::vector<Animal>({expected}));
}

// The first insert, on certificate 7, has no completed animal to recall, so the history keys leave
// the entries unchanged. The second insert, on certificate 9, recalls Rex and 1 but keeps NFORM at
// 9.
TEST_F(UpdateAnimTest, HistoryOffersTheAnimalLastCompletedOnTheThreadButNeverItsCertificate) {
    Window& first = open(REQUEST_Insert, 7);
    pressHistoryKey(first, KICHKA);
    pressHistoryKey(first, NPP);
    pressHistoryKey(first, NFORM);
    EXPECT_EQ(shownText(first, KICHKA).trimmed(), "");
    EXPECT_EQ(shownText(first, NPP).trimmed(), "");
    EXPECT_EQ(shownText(first, NFORM).trimmed(), "7");
    typeText(first, NPP, "1");
    typeText(first, KICHKA, "Rex");
    click(first, OK);
    ASSERT_TRUE(closed());

    Window& second = open(REQUEST_Insert, 9);
    pressHistoryKey(second, KICHKA);
    pressHistoryKey(second, NPP);
    pressHistoryKey(second, NFORM);
    EXPECT_EQ(shownText(second, KICHKA), "Rex");
    EXPECT_EQ(shownText(second, NPP).trimmed(), "1");
    EXPECT_EQ(shownText(second, NFORM).trimmed(), "9");
    // The toolbar's history button does the same for the focused entry.
    typeText(second, KICHKA, "x");
    click(frame.button(TOOLBAR_HISTORY));
    EXPECT_EQ(shownText(second, KICHKA), "Rex");
    focusOn(second, NFORM);
    click(frame.button(TOOLBAR_HISTORY));
    EXPECT_EQ(shownText(second, NFORM).trimmed(), "9");
    click(second, OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(stored(), std::vector<Animal>({{7, 1, "Rex", "", "", "", "", ""}, {9, 1, "Rex", "", "", "", "", ""}}));
}

TEST_F(UpdateAnimTest, TheFrameToolbarFollowsTheRequest) {
    const QString before = QStringLiteral("the register's tip");
    const QString insertTip = "Save record and add another";
    // Each case gives the expected changed tips and the set of enabled buttons for one request.
    struct Case {
        std::uint8_t request;
        QHash<int, QString> tips;
        std::set<int> enabled;  // every other button is disabled
    };
    const std::vector<Case> cases{
        {REQUEST_Insert, {{TOOLBAR_INSERT, insertTip}, {TOOLBAR_DOWN, insertTip}},
         {TOOLBAR_INSERT, TOOLBAR_DOWN, TOOLBAR_HISTORY, TOOLBAR_HELP}},
        {REQUEST_Change,
         {{TOOLBAR_BOTTOM, "Save changes and go to last record"},
          {TOOLBAR_TOP, "Save changes and go to first record"},
          {TOOLBAR_PAGEDOWN, "Save changes and page down to record"},
          {TOOLBAR_PAGEUP, "Save changes and page up to record"},
          {TOOLBAR_DOWN, "Save changes and go to next record"},
          {TOOLBAR_UP, "Save changes and go to previous record"},
          {TOOLBAR_INSERT, "Save this record and add a new one"}},
         // Locate is left as the register set it.
         {TOOLBAR_INSERT, TOOLBAR_BOTTOM, TOOLBAR_TOP, TOOLBAR_PAGEDOWN, TOOLBAR_PAGEUP, TOOLBAR_DOWN, TOOLBAR_UP,
          TOOLBAR_LOCATE, TOOLBAR_HISTORY, TOOLBAR_HELP}},
        // Help is left as the register set it.
        {REQUEST_View, {}, {TOOLBAR_HELP}},
    };
    const store::Position position = add(kRex);
    for (const Case& c : cases) {
        // Every button is enabled and given the tip "before" first, so a button the editor leaves
        // alone keeps both.
        for (int button = TOOLBAR_INSERT; button <= TOOLBAR_HELP; ++button) {
            FrameToolbar::setEnabled(button, true);
            FrameToolbar::setTip(button, before);
        }
        // Change opens the stored animal's position. Insert and View use certificate 7.
        Window& window = open(c.request, c.request == REQUEST_Change ? position : 7);
        for (int button = TOOLBAR_INSERT; button <= TOOLBAR_HELP; ++button) {
            EXPECT_EQ(FrameToolbar::isEnabled(button), c.enabled.count(button) == 1) << c.request << ": " << button;
            // The tip is the case's tip if one is listed, otherwise "before" unchanged.
            EXPECT_EQ(FrameToolbar::tip(button), c.tips.value(button, before)) << c.request << ": " << button;
        }
        click(window, CANCEL);
        ASSERT_TRUE(closed());
        // After each close, including after Insert which enabled it, TOOLBAR_DOWN is expected to
        // be disabled.
        EXPECT_FALSE(FrameToolbar::isEnabled(TOOLBAR_DOWN));
    }
}

// OK, Cancel and the close box each end View mode with a Cancelled response. No box is shown and
// nothing is stored.
TEST_F(UpdateAnimTest, ViewModeShowsReadOnlyEntriesAndClosesWithoutAsking) {
    for (const std::function<void(Window&)>& close :
         std::vector<std::function<void(Window&)>>{[](Window& w) { click(w, OK); }, [](Window& w) { click(w, CANCEL); },
                                                   [](Window& w) { closeBox(w); }}) {
        Window& window = open(REQUEST_View, 7);
        for (int entry : {NFORM, NPP, KICHKA, INVENT, POL, PORODA, VOSRAST, PRIM})
            EXPECT_EQ(window.prop(entry, PROP_ReadOnly), 1) << entry;
        window.setPropText(KICHKA, PROP_Text, "Rex");  // the screen is never read back in view mode
        close(window);
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, RESPONSE_Cancelled);
    }
    EXPECT_TRUE(presenter.shown().empty());
    EXPECT_TRUE(stored().empty());
}

// A toolbar move saves typed changes (Completed, with Max stored) or, with nothing typed, cancels
// (Cancelled, with Rex kept). In both cases VCRREQUEST is left set to TOOLBAR_DOWN.
TEST_F(UpdateAnimTest, AToolbarMoveInChangeModeSavesLikeOkAndLeavesTheRequest) {
    struct Case {
        const char* typed;  // into the name, or nullptr
        int response;
        const char* storedName;
    };
    const std::vector<Case> cases{{"Max", RESPONSE_Completed, "Max"}, {nullptr, RESPONSE_Cancelled, "Rex"}};
    for (const Case& c : cases) {
        const store::Position position = add(kRex);
        Window& window = open(REQUEST_Change, position);
        click(frame.button(TOOLBAR_CHANGE));  // disabled: nothing happens
        // The disabled button left the editor running.
        ASSERT_FALSE(registerThread.idle());
        if (c.typed) typeText(window, KICHKA, c.typed);
        click(frame.button(TOOLBAR_DOWN));
        ASSERT_TRUE(closed());
        EXPECT_EQ(response, c.response);
        EXPECT_EQ(vcr, TOOLBAR_DOWN);
        // Checks the name of the last stored row.
        EXPECT_EQ(stored().back().kichka, c.storedName);
    }
    EXPECT_TRUE(presenter.shown().empty());
}

TEST_F(UpdateAnimTest, AFailedInsertKeepsTheWindowOpenWithTheValues) {
    add(kRex);  // the data file exists
    // The trigger makes every insert into the data file abort with the message "refused".
    rawSql("CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Window& window = open(REQUEST_Insert, 7);
    typeText(window, KICHKA, "Rex II");
    click(window, OK);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(wordsOf(presenter.shown()[0]),
              BoxWords({"Record Insert Error",
                        "An error was experienced during the creation of a record.|File: anim|Error: refused.",
                        BUTTON_OK, BUTTON_OK}));
    // The failed insert leaves the editor open with focus on NFORM and the typed name kept.
    ASSERT_FALSE(registerThread.idle());
    EXPECT_EQ(window.focusedControl(), NFORM);
    EXPECT_EQ(shownText(window, KICHKA), "Rex II");

    rawSql("DROP TRIGGER refuse");
    click(window, OK);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Completed);
    // NPP was never typed, so the animal is stored with npp 0.
    EXPECT_EQ(stored().back(), Animal({7, 0, "Rex II", "", "", "", "", ""}));
}

// Another station renumbers the certificate while its new animal is typed:
// the animal is never stored under the number no certificate carries now.
TEST_F(UpdateAnimTest, AnAnimalOfACertificateRenumberedMeanwhileIsNotStored) {
    Window& window = open(REQUEST_Insert, 7);
    typeText(window, KICHKA, "Rex");
    // certificatePositions[0] is certificate 7, which becomes 8 while the editor is open.
    renumberCertificate(certificatePositions[0], 8);
    click(window, OK);
    ASSERT_EQ(presenter.shown().size(), 1u);
    EXPECT_EQ(wordsOf(presenter.shown()[0]),
              BoxWords({"Record Insert Error",
                        "An error was experienced during the creation of a record.|File: anim|Error: forma1 has no "
                        "record numbered 7: another station may have renumbered or deleted it.",
                        BUTTON_OK, BUTTON_OK}));
    ASSERT_FALSE(registerThread.idle());
    EXPECT_EQ(shownText(window, KICHKA), "Rex");
    // The insert was refused, so no animal is stored under number 7.
    EXPECT_TRUE(stored().empty());
    click(window, CANCEL);
    ASSERT_TRUE(closed());
    EXPECT_EQ(response, RESPONSE_Cancelled);
}

}  // namespace
}  // namespace kv::test
