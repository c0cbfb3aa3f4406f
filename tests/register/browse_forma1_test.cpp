// The register as the user meets it: its two lists over real data files,
// the certificate it publishes for the printouts, its buttons, keys and the
// frame's toolbar, and the animal editor it calls.
#include "data/table_layouts.h"
#include "globals/thread_globals.h"
#include "platform/text/day_number.h"
#include "platform/threads/procedures.h"
#include "platform/window/frame_toolbar.h"
#include "platform/window/properties.h"
#include "platform/window/window_manager.h"
#include "register/update_forma1_controls.h"
#include "tests/form/form_driver.h"
#include "tests/register/register_session.h"
#include "tests/store/station.h"

#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace kv::test {
namespace {

using namespace kv::window;

// The animal editor's controls.
constexpr int EDITOR_NFORM = 4, EDITOR_KICHKA = 6, EDITOR_OK = 22;

// Unwraps dayNumberOf's result without a check, so it serves only the real calendar dates these
// tests pass.
qint32 day(int year, int month, int dayOfMonth) { return *text::dayNumberOf(year, month, dayOfMonth); }

// The two certificates numbered 20 make the list hold a duplicate number. kThirtyFive has no date
// and no text. kSpoilt is numbered 0, and the list never shows it.
const Certificate kTen{10, day(2024, 3, 15), "Главный ветврач", "Петров П.П."};
const Certificate kTwenty{20, day(2024, 4, 1), "Ветврач", "Сидоров С.С."};
const Certificate kTwentyAgain{20, day(2024, 4, 2), "Ветфельдшер", "Кузнецова А.А."};
const Certificate kThirtyFive{35, 0, "", ""};
const Certificate kSpoilt{0, day(2024, 1, 9), "Испорчен", ""};

// Each animal belongs to the certificate whose number it carries: Zorka to 10, Buyan and Mayka to
// 20. kStray carries 0, so no listed certificate shows it.
const Animal kZorka{10, "Зорька", "A-1"};
const Animal kBuyan{20, "Буян", "B-7"};
const Animal kMayka{20, "Майка", "B-8"};
const Animal kStray{0, "Потеряшка", "Z-0"};

// Each test gets a fresh Program, and Program's constructor publishes empty values, so no test
// sees the globals another test left.
class Register : public ::testing::Test {
protected:
    // Certificates go in out of number order, so the list's order 10, 20, 20, 35 comes from
    // sorting. Duplicates keep their insertion order: kTwenty, then kTwentyAgain. kMayka goes in
    // after kStray yet is still listed right after Buyan.
    void fill() {
        for (const Certificate& c : {kTwenty, kSpoilt, kTen, kThirtyFive, kTwentyAgain}) program.add(c);
        for (const Animal& a : {kZorka, kBuyan, kStray, kMayka}) program.add(a);
    }
    Program program;
};

TEST_F(Register, ListsTheCertificatesByNumberAndTheAnimalsOfTheHighlightedOne) {
    fill();
    RegisterRun run;
    EXPECT_EQ(run.window().propText(0, PROP_Text), "Ф о р м а  №1");
    // column() brackets the highlighted line, so the list opens highlighting its first
    // certificate, 10.
    EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"[10]", "20", "20", "35"})) << "number 0 is left out";
    EXPECT_EQ(run.column(reg::BROWSE_1, 1), QStringList({"[15.03.2024]", "1.04.2024", "2.04.2024", ""}));
    const QAbstractItemModel& certificates = *run.view(reg::BROWSE_1)->model();
    EXPECT_EQ(certificates.headerData(0, Qt::Horizontal), "№ свиделельства");
    EXPECT_EQ(certificates.headerData(1, Qt::Horizontal), "Дата получения");
    // The animal list holds only the highlighted certificate's animals, here 10's single animal.
    EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Зорька]"}));
    EXPECT_EQ(published(), describing(kTen)) << "the list took the focus as the window opened";

    // Both certificates numbered 20 show the animals of that number.
    for (const auto& [line, certificate] : {std::pair(1, kTwenty), std::pair(2, kTwentyAgain)}) {
        // Either line of 20 publishes its own certificate, yet both show the same animals, because
        // animals are matched by number alone.
        run.clickLine(reg::BROWSE_1, line);
        EXPECT_EQ(published(), describing(certificate)) << line;
        EXPECT_EQ(run.column(reg::LIST, 0), QStringList({"[20]", "20"})) << line;
        EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Буян]", "Майка"})) << line;
        EXPECT_EQ(run.column(reg::LIST, 2), QStringList({"[B-7]", "B-8"})) << line;
    }
    // Browsing writes nothing: all four stored animals remain.
    EXPECT_EQ(program.animals().size(), 4u);
}

TEST_F(Register, EveryMoveOnTheCertificateListPublishesTheCertificateThenHighlighted) {
    fill();
    RegisterRun run;
    struct Case {
        const char* name;
        std::function<void()> move;
        Certificate expected;
    };
    // Builds a move that sends key k to the certificate list. It captures run by reference, so run
    // must outlive the cases.
    const auto key = [&run](Qt::Key k) { return [&run, k] { run.key(reg::BROWSE_1, k); }; };
    // The cases run in order, each from where the last left the highlight: 10, Down to the first
    // 20, Down to the second 20, End to 35, Up to the second 20, Home to 10. Typed digits gather
    // into a number and highlight the first certificate at least that large. So "2" lands on 10,
    // and "2" then "0" reaches the first 20.
    const std::vector<Case> cases{
        {"down", key(Qt::Key_Down), kTwenty},
        {"down again", key(Qt::Key_Down), kTwentyAgain},
        {"end", key(Qt::Key_End), kThirtyFive},
        {"up", key(Qt::Key_Up), kTwentyAgain},
        {"home", key(Qt::Key_Home), kTen},
        {"typed 2: the first number from 2", key(Qt::Key_2), kTen},
        {"typed 0 after it: the first 20", key(Qt::Key_0), kTwenty},
        {"click", [&run] { run.clickLine(reg::BROWSE_1, 0); }, kTen},
    };
    for (const Case& c : cases) {
        // Stale values go in before each move, so a move that published nothing would fail the
        // check.
        publish({999, 1, "stale", "stale"});
        c.move();
        EXPECT_EQ(published(), describing(c.expected)) << c.name;
    }
    EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Зорька]"}));

    // Events of the other controls leave the globals alone.
    publish({999, 1, "stale", "stale"});
    // A click and a key on the animal list must not rewrite the certificate globals.
    run.clickLine(reg::LIST, 0);
    run.key(reg::LIST, Qt::Key_Down);
    EXPECT_EQ(published(), Published({999, 1, "stale", "stale"}));
}

TEST_F(Register, WhatIsPublishedIsTheCertificateAsStoredNowNotAsTheListFirstReadIt) {
    // The stored position lets program.change rewrite this exact record while the register stays
    // open.
    const store::Position ten = program.add(kTen);
    program.add(kThirtyFive);
    RegisterRun run;
    EXPECT_EQ(published(), describing(kTen));

    // Another register renumbers and re-signs the certificate meanwhile.
    const Certificate renumbered{40, kTen.date, "Ветврач", "Орлов О.О."};
    program.change(ten, renumbered);
    run.clickLine(reg::BROWSE_1, 0);
    EXPECT_EQ(published(), describing(kThirtyFive)) << "the list read its page again: 35 now comes first";
    EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"[35]", "40"}));
    // Down reaches 40 and publishes its stored signature, not the one the list first read.
    run.key(reg::BROWSE_1, Qt::Key_Down);
    EXPECT_EQ(published(), describing(renumbered));
}

// One way to ask the animal list for each request.
struct Gestures {
    const char* name;
    std::function<void(RegisterRun&)> insert, change, remove;
};

std::function<void(RegisterRun&)> clicking(int control) {
    return [control](RegisterRun& run) { run.click(control); };
}
// Always aims the key at the animal list, whichever control had focus.
std::function<void(RegisterRun&)> pressing(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [key, modifiers](RegisterRun& run) { run.key(reg::LIST, key, modifiers); };
}
std::function<void(RegisterRun&)> toolbarButton(int button) {
    return [button](RegisterRun& run) { run.toolbar(button); };
}

TEST_F(Register, AnimalsAreAddedChangedAndDeletedThroughTheAnimalEditor) {
    fill();
    RegisterRun run;
    // The double-click way finds the line reading "[Жданка]", which is present only while the new
    // animal is highlighted, and double-clicks it to change it. Insert and delete borrow keys and
    // buttons.
    const std::vector<Gestures> ways{
        {"buttons", clicking(reg::INSERT), clicking(reg::CHANGE), clicking(reg::DELETE)},
        {"keys", pressing(Qt::Key_Insert), pressing(Qt::Key_Return, Qt::ControlModifier), pressing(Qt::Key_Delete)},
        {"double click",
         pressing(Qt::Key_Insert),
         [](RegisterRun& r) { r.doubleClickLine(reg::LIST, int(r.column(reg::LIST, 1).indexOf("[Жданка]"))); },
         clicking(reg::DELETE)},
        {"frame toolbar", toolbarButton(TOOLBAR_INSERT), toolbarButton(TOOLBAR_CHANGE), toolbarButton(TOOLBAR_DELETE)},
    };
    for (const Gestures& way : ways) {
        run.clickLine(reg::BROWSE_1, 2);  // the second certificate numbered 20

        way.insert(run);
        Window& inserting = run.editor();
        // The insert editor opens with the highlighted certificate's number filled in and an empty
        // name.
        EXPECT_EQ(shownText(inserting, EDITOR_NFORM).trimmed(), "20") << way.name;
        EXPECT_EQ(shownText(inserting, EDITOR_KICHKA).trimmed(), "") << way.name;
        typeText(inserting, EDITOR_KICHKA, "Жданка");
        click(inserting, EDITOR_OK);
        ASSERT_TRUE(settleUntil([&] { return !run.editorOpen(); })) << way.name;
        // The new animal is listed last and highlighted. It is stored with an empty third field,
        // since the editor left that field untouched.
        EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"Буян", "Майка", "[Жданка]"})) << way.name;
        EXPECT_EQ(program.animals().back(), Animal({20, "Жданка", ""})) << way.name;

        way.change(run);
        Window& changing = run.editor();
        EXPECT_EQ(shownText(changing, EDITOR_KICHKA).trimmed(), "Жданка") << way.name;
        typeText(changing, EDITOR_KICHKA, "Жданка II");
        click(changing, EDITOR_OK);
        ASSERT_TRUE(settleUntil([&] { return !run.editorOpen(); })) << way.name;
        EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"Буян", "Майка", "[Жданка II]"})) << way.name;

        // The presenter is cleared, so only this round's dialogs are counted.
        program.presenter.clear();
        way.remove(run);
        // Delete asks for confirmation once and opens no editor. Once the delete goes through, the
        // highlight falls to Mayka, the line above.
        EXPECT_EQ(program.presenter.titles(), QStringList({"Confirm Delete"})) << way.name;
        EXPECT_FALSE(run.editorOpen()) << way.name;
        EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"Буян", "[Майка]"})) << way.name;
        // The store is back to its starting four animals, so the next way starts from the same
        // data.
        EXPECT_EQ(program.animals(), std::vector<Animal>({kZorka, kBuyan, kStray, kMayka})) << way.name;
        // Animal edits never disturb the published certificate.
        EXPECT_EQ(published(), describing(kTwentyAgain)) << way.name;
    }
}

TEST_F(Register, AnEmptyRegisterOffersOnlyTheCertificateInsert) {
    program.add(kStray);
    // The stale values show that opening an empty register resets the globals to the empty
    // Published().
    publish({5, 100, "stale", "stale"});
    RegisterRun run;
    EXPECT_TRUE(run.column(reg::BROWSE_1, 0).isEmpty());
    EXPECT_TRUE(run.column(reg::LIST, 1).isEmpty()) << "an animal numbered 0 is listed nowhere";
    // With no certificate listed, inserting a certificate is the only enabled action.
    EXPECT_TRUE(run.enabled(reg::INSERT_3));
    for (int control : {reg::CHANGE_3, reg::DELETE_3, reg::PRINT_2, reg::INSERT, reg::CHANGE, reg::DELETE, reg::PRINT})
        EXPECT_FALSE(run.enabled(control)) << control;
    EXPECT_EQ(published(), Published());
    // The frame toolbar's insert acts on the animal list, so it is off along with the animal
    // buttons.
    EXPECT_FALSE(FrameToolbar::isEnabled(TOOLBAR_INSERT)) << "the toolbar drives the animal list";

    // No way leads to an animal without a certificate number.
    run.key(reg::LIST, Qt::Key_Insert);
    run.toolbar(TOOLBAR_INSERT);
    EXPECT_FALSE(run.editorOpen());
    EXPECT_EQ(program.animals(), std::vector<Animal>({kStray}));
}

TEST_F(Register, ACertificateWithoutAnimalsOffersTheBreedingListButNotTheCommercialOne) {
    program.add(kThirtyFive);
    RegisterRun run;
    // With a highlighted certificate but no animal, PRINT_2 and INSERT work. PRINT, CHANGE and
    // DELETE need an animal and stay off.
    EXPECT_TRUE(run.enabled(reg::PRINT_2));
    EXPECT_TRUE(run.enabled(reg::INSERT));
    for (int control : {reg::PRINT, reg::CHANGE, reg::DELETE}) EXPECT_FALSE(run.enabled(control)) << control;
    EXPECT_EQ(published(), describing(kThirtyFive));
}

TEST_F(Register, TheFrameToolbarDrivesTheAnimalList) {
    fill();
    // A third animal under 20 gives the toolbar's moves room to act.
    program.add(Animal{20, "Звёздочка", "B-9"});
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 1);
    EXPECT_TRUE(FrameToolbar::isEnabled(TOOLBAR_DOWN));
    EXPECT_EQ(FrameToolbar::tip(TOOLBAR_INSERT), "Insert a New Record");
    const std::vector<std::pair<int, QStringList>> moves{
        {TOOLBAR_DOWN, {"Буян", "[Майка]", "Звёздочка"}},
        {TOOLBAR_BOTTOM, {"Буян", "Майка", "[Звёздочка]"}},
        {TOOLBAR_UP, {"Буян", "[Майка]", "Звёздочка"}},
        {TOOLBAR_TOP, {"[Буян]", "Майка", "Звёздочка"}},
    };
    for (const auto& [button, lines] : moves) {
        run.toolbar(button);
        EXPECT_EQ(run.column(reg::LIST, 1), lines) << button;
        EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"10", "[20]", "20", "35"})) << button;
    }
    EXPECT_EQ(published(), describing(kTwenty));
}

// What a called procedure found when it was called.
struct Call {
    QString procedure;
    int request = 0;
    qint64 certificate = 0;  // FRM:NOMSV in the thread's record buffer
    QString signatory;       // FRM:F49
    QString animal;          // ANI:KICHKA
    bool operator==(const Call&) const = default;
};
// Lets gtest print a Call in failure messages.
void PrintTo(const Call& c, std::ostream* out) {
    *out << '{' << c.procedure.toStdString() << ", " << c.request << ", " << c.certificate << ", \"" << c.signatory.toStdString()
         << "\", \"" << c.animal.toStdString() << "\"}";
}

// Procedures registered in place of those the register calls, each noting
// its calls. The certificate editor's stores a new certificate numbered 15
// for an insert and deletes the highlighted one for a delete, answering
// RESPONSE_Completed; the others answer RESPONSE_Cancelled.
struct Recorder {
    // Each lambda captures this, so the recorder must outlive every call made while it is
    // installed.
    Recorder() {
        for (const char* name : {"UpdateForma_1", "UpdateAnim", "Opis", "Opis1"})
            threads::registerProcedure(QLatin1String(name), [this, name = QString::fromLatin1(name)] { take(name); });
    }
    // The program's procedures again, so that none outlives the recorder.
    ~Recorder() { registerCalledProcedures(); }
    void take(const QString& procedure) {
        ThreadTables& tables = threadTables();
        // Reads the request and zeroes it in one step, so a later call cannot see this one's
        // request.
        const int request = std::exchange(GLOBALREQUEST(), 0);
        calls.push_back({procedure, request, tables.FRM_RECORD.number(FRM_NOMSV), tables.FRM_RECORD.text(FRM_F49),
                         tables.ANI_RECORD.text(ANI_KICHKA)});
        // Any call is answered Cancelled unless the certificate editor's store step succeeds
        // below.
        GLOBALRESPONSE() = RESPONSE_Cancelled;
        if (procedure != QLatin1String("UpdateForma_1")) return;
        if (request == REQUEST_Insert) {
            // Only the number and one text field are set over the buffer the register passed in.
            // After the register's cleared buffer, the stored certificate has date 0.
            tables.FRM_RECORD.setNumber(FRM_NOMSV, 15);
            tables.FRM_RECORD.setText(FRM_F49, u"Новый");
            if (tables.ACCESS_FORMA1->INSERT() == store::Outcome::Done) GLOBALRESPONSE() = RESPONSE_Completed;
        } else if (request == REQUEST_Delete) {
            // Deletes the certificate currently in the buffer. The later test shows its animals go
            // with it.
            if (tables.RELATE_FORMA1->DELETE(false) == store::Outcome::Done) GLOBALRESPONSE() = RESPONSE_Completed;
        }
    }
    // Calls in the order they were made.
    std::vector<Call> calls;
};

TEST_F(Register, ListsCallTheirProceduresOnTheHighlightedRecord) {
    fill();
    Recorder recorder;
    RegisterRun run;
    run.clickLine(reg::BROWSE_1, 2);
    // PRINT_2 calls Opis1 with the certificate and the first animal, Buyan, which is highlighted.
    run.click(reg::PRINT_2);
    run.clickLine(reg::LIST, 1);
    run.click(reg::PRINT);
    run.doubleClickLine(reg::BROWSE_1, 1);
    run.key(reg::BROWSE_1, Qt::Key_Return);  // the default button, "Изменить"
    EXPECT_EQ(recorder.calls, std::vector<Call>({
                                  {"Opis1", REQUEST_Print, 20, "Ветфельдшер", "Буян"},
                                  {"Opis", REQUEST_Print, 20, "Ветфельдшер", "Майка"},
                                  {"UpdateForma_1", REQUEST_Change, 20, "Ветврач", "Майка"},
                                  {"UpdateForma_1", REQUEST_Change, 20, "Ветврач", "Майка"},
                              }));
}

TEST_F(Register, AfterTheCertificateEditorTheListAndTheGlobalsFollowTheStoredCertificates) {
    program.add(kTen);
    program.add(kTwenty);
    program.add(kBuyan);
    Recorder recorder;
    RegisterRun run;

    // The editor receives a cleared record. The recorder stores 15, and the list reads again and
    // highlights 15 between 10 and 20. Nothing is listed under 15.
    run.click(reg::INSERT_3);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], Call({"UpdateForma_1", REQUEST_Insert, 0, "", ""})) << "a cleared record";
    EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"10", "[15]", "20"}));
    EXPECT_EQ(published(), Published({15, 0, "Новый", ""}));
    EXPECT_TRUE(run.column(reg::LIST, 0).isEmpty());

    // Down moves to 20, and Delete removes it and Buyan. The highlight falls back to 15, which
    // stays published.
    run.key(reg::BROWSE_1, Qt::Key_Down);
    run.key(reg::BROWSE_1, Qt::Key_Delete);
    EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"10", "[15]"}));
    EXPECT_EQ(published(), Published({15, 0, "Новый", ""}));
    EXPECT_EQ(program.animals(), std::vector<Animal>()) << "the certificate's animals went with it";

    // Two more deletes remove 15 and then 10, leaving nothing to publish. Four calls in all: one
    // insert and three deletes.
    run.key(reg::BROWSE_1, Qt::Key_Delete);
    run.key(reg::BROWSE_1, Qt::Key_Delete);
    EXPECT_TRUE(run.column(reg::BROWSE_1, 0).isEmpty());
    EXPECT_EQ(published(), Published()) << "the last delete leaves no certificate to describe";
    EXPECT_EQ(recorder.calls.size(), 4u);
}

TEST_F(Register, ACertificateAddedInTheCertificateEditorIsListedAndPublished) {
    program.add(kTen);
    // No Recorder is installed, so INSERT_3 opens the real certificate editor.
    RegisterRun run;
    run.click(reg::INSERT_3);
    ASSERT_TRUE(settleUntil([&] { return run.windowOf(QStringLiteral("UpdateForma_1")) != nullptr; }));
    Window& editor = *run.windowOf(QStringLiteral("UpdateForma_1"));
    activate(editor);
    typeInto(editor, forma1_controls::FRM_NOMSV, QStringLiteral("42"));
    typeInto(editor, forma1_controls::FRM_DATAVV, QStringLiteral("01.02.2024"));
    click(editor, forma1_controls::OK);
    ASSERT_TRUE(settleUntil([&] { return run.windowOf(QStringLiteral("UpdateForma_1")) == nullptr; }));
    EXPECT_EQ(run.column(reg::BROWSE_1, 0), QStringList({"10", "[42]"}));
    // The two texts stay empty, since only the number and date were typed.
    EXPECT_EQ(published(), Published({42, day(2024, 2, 1), "", ""}));
}

TEST_F(Register, InViewModeTheListsCallNothing) {
    fill();
    Recorder recorder;
    // Starts the register with REQUEST_View in place of the default request.
    RegisterRun run(REQUEST_View);
    run.click(reg::INSERT_3);
    run.click(reg::PRINT_2);
    run.key(reg::BROWSE_1, Qt::Key_Insert);
    run.key(reg::LIST, Qt::Key_Delete);
    // Neither buttons, keys nor a double click reaches a procedure in view mode.
    run.doubleClickLine(reg::BROWSE_1, 0);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(published(), describing(kTen));
}

// One certificate of forty is damaged on disk. It is named once; every
// other certificate is still listed, found and opened around it; it shows
// its number alone and can only be deleted, with its animals.
TEST_F(Register, ADamagedCertificateHidesNoOtherAndCanOnlyBeDeleted) {
    // The expected numbers "1" to "40", in list order.
    QStringList all;
    for (qint64 number = 1; number <= 40; ++number) {
        program.add(Certificate{number, day(2024, 5, 1), "Ветврач", ""});
        all << QString::number(number);
    }
    program.add(Animal{20, "Буян", "B-7"});
    // Keeps only the first 100 bytes of the stored record at position 20, damaging it on disk.
    ASSERT_EQ(store::test::rawExec("FORMA1.sqlite", "UPDATE records SET data = substr(data, 1, 100) WHERE pos = 20"), "");
    RegisterRun run;
    // numbers gives the column without brackets. highlighted gives the bracketed cell, or an empty
    // string when no line is highlighted.
    const auto numbers = [&run] { return run.column(reg::BROWSE_1, 0).replaceInStrings("[", "").replaceInStrings("]", ""); };
    const auto highlighted = [&run] { return run.column(reg::BROWSE_1, 0).filter("[").value(0); };

    QStringList listed;
    // Twelve pages down, gathering each number the first time it appears. Equality with all shows
    // that every certificate, 20 included, is listed once and in order.
    for (int page = 0; page < 12; ++page, run.key(reg::BROWSE_1, Qt::Key_PageDown))
        for (const QString& number : numbers())
            if (!listed.contains(number)) listed << number;
    EXPECT_EQ(listed, all);
    // One error dialog, although the pages crossed the damaged record more than once.
    ASSERT_EQ(program.presenter.titles(), QStringList{"File Read Error"});
    EXPECT_TRUE(program.presenter.shown()[0].text.contains("the record at position 20, number 20, is damaged"));
    for (int page = 0; page < 12; ++page) run.key(reg::BROWSE_1, Qt::Key_PageUp);
    EXPECT_EQ(numbers().value(0), "1") << "paging up from the end reaches the top";
    // From the top, typing 3 then 5 finds 35.
    for (Qt::Key digit : {Qt::Key_3, Qt::Key_5}) run.key(reg::BROWSE_1, digit);
    EXPECT_EQ(highlighted(), "[35]");

    run.key(reg::BROWSE_1, Qt::Key_Home);
    // After Home, typing 2 then 0 lands on the damaged certificate itself.
    for (Qt::Key digit : {Qt::Key_2, Qt::Key_0}) run.key(reg::BROWSE_1, digit);
    EXPECT_EQ(highlighted(), "[20]");
    EXPECT_EQ(run.column(reg::BROWSE_1, 1).filter("[").value(0), "[]") << "nothing of it but its number";
    EXPECT_EQ(run.column(reg::LIST, 1), QStringList({"[Буян]"}));
    EXPECT_FALSE(run.enabled(reg::CHANGE_3));
    EXPECT_FALSE(run.enabled(reg::PRINT_2));
    EXPECT_TRUE(run.enabled(reg::DELETE_3));
    // The delete asks for confirmation, then removes the damaged certificate and its only animal,
    // Buyan.
    run.key(reg::BROWSE_1, Qt::Key_Delete);
    EXPECT_EQ(program.presenter.titles(), QStringList({"File Read Error", "Confirm Delete"}));
    EXPECT_FALSE(numbers().contains("20"));
    EXPECT_TRUE(program.animals().empty());

    // The highlight now rests on an intact certificate, so Change works again and opens the real
    // editor, which Cancel closes.
    EXPECT_TRUE(run.enabled(reg::CHANGE_3));
    run.key(reg::BROWSE_1, Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return run.windowOf(QStringLiteral("UpdateForma_1")) != nullptr; }));
    click(*run.windowOf(QStringLiteral("UpdateForma_1")), forma1_controls::CANCEL);
    EXPECT_TRUE(settleUntil([&] { return run.windowOf(QStringLiteral("UpdateForma_1")) == nullptr; }));
}

}  // namespace
}  // namespace kv::test
