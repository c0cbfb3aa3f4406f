/*
 * A harness that runs the register on its own logical thread and drives its window through Qt test
 * events, settling the event queue after each one. Program sets up the ini manager, thread steps
 * and real procedures. It writes and reads certificates through a station thread's tables, while
 * animals are written directly as raw bytes. published, publish and describing turn the four
 * register globals and a Certificate into a single comparable Published. RegisterRun finds its
 * windows by procedure name and thread, and when destroyed it closes the topmost one until the
 * thread ends.
 */
#include "tests/register/register_session.h"

#include "data/table_layouts.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/browse/list_model.h"
#include "platform/threads/logical_thread.h"
#include "platform/threads/procedures.h"
#include "platform/window/event_queue.h"
#include "platform/window/properties.h"
#include "print/animal_lists.h"
#include "register/update_anim.h"
#include "register/update_forma1.h"
#include "tests/form/form_driver.h"
#include "tests/store/station.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace kv::test {

using namespace kv::window;

// The stack the frame starts the register with, in bytes.
constexpr std::size_t kRegisterStack = 25000;

// Lets gtest print an Animal in failure messages.
void PrintTo(const Animal& animal, std::ostream* out) {
    *out << '{' << animal.nform << ", \"" << animal.kichka.toStdString() << "\", \"" << animal.invent.toStdString()
         << "\"}";
}

void PrintTo(const Published& p, std::ostream* out) {
    *out << '{' << p.nform << ", " << p.datav << ", \"" << p.p3.toStdString() << "\", \"" << p.p4.toStdString()
         << "\"}";
}

// Reads the four globals in field order: the number, the day number, then the two texts.
Published published() {
    return {NFORM.value(), DATAV.value(), P3.text(), P4.text()};
}

void publish(const Published& values) {
    NFORM.set(values.nform);
    DATAV.set(values.datav);
    P3.setText(values.p3);
    P4.setText(values.p4);
}

// Lays the certificate's fields out in the same order as published(), so the two compare directly.
Published describing(const Certificate& certificate) {
    return {certificate.number, certificate.date, certificate.f49, certificate.f50};
}

// The ini manager is constructed and initialised before thread steps and procedures are installed.
// The destructor clears the hooks, then kills and destroys the manager.
Program::Setup::Setup() {
    constructINIMGR();
    INIMGR().INIT(QStringLiteral("Kvendar.INI"));
    installThreadSteps();
    registerCalledProcedures();
}

Program::Setup::~Setup() {
    threads::setThreadHooks({});
    INIMGR().KILL();
    destroyINIMGR();
}

Program::Program() { publish({}); }

Program::~Program() = default;

// Runs on the station thread because threadTables() is per thread. Clearing the buffer first
// leaves every unset field zero or empty.
store::Position Program::add(const Certificate& certificate) {
    store::Position position = 0;
    station_.run([&] {
        ThreadTables& tables = threadTables();
        tables.RELATE_FORMA1->OPEN();
        RecordBuffer& record = tables.FRM_RECORD;
        record.clear();
        record.setNumber(FRM_NOMSV, certificate.number);
        record.setDate(FRM_DATAVV, certificate.date);
        record.setText(FRM_F49, certificate.f49);
        record.setText(FRM_F50, certificate.f50);
        EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done);
        // The position is read right after the insert, while the access still points at the new
        // record.
        position = tables.ACCESS_FORMA1->position();
        tables.RELATE_FORMA1->CLOSE();
    });
    return position;
}

void Program::change(store::Position position, const Certificate& certificate) {
    station_.run([&] {
        ThreadTables& tables = threadTables();
        tables.RELATE_FORMA1->OPEN();
        // A failed fetch returns from the lambda, so no update follows.
        ASSERT_EQ(tables.ACCESS_FORMA1->fetchPosition(position), store::Outcome::Done);
        // SAVE is called on the fetched record before its fields are overwritten, and
        // UPDATE(false) writes it back.
        tables.RELATE_FORMA1->SAVE();
        tables.FRM_RECORD.setNumber(FRM_NOMSV, certificate.number);
        tables.FRM_RECORD.setDate(FRM_DATAVV, certificate.date);
        tables.FRM_RECORD.setText(FRM_F49, certificate.f49);
        tables.FRM_RECORD.setText(FRM_F50, certificate.f50);
        EXPECT_EQ(tables.RELATE_FORMA1->UPDATE(false), store::Outcome::Done);
        tables.RELATE_FORMA1->CLOSE();
    });
}

store::Position Program::add(const Animal& animal) {
    RecordBuffer record(animLayout());
    record.clear();
    record.setNumber(ANI_NFORM, animal.nform);
    record.setText(ANI_KICHKA, animal.kichka);
    record.setText(ANI_INVENT, animal.invent);
    // The bytes are stored under the animal's number exactly as built, bypassing the station's
    // tables.
    return store::test::storeAsItIs(animLayout().tableName(), animal.nform,
                                    record.bytes().toByteArray());
}

std::vector<Animal> Program::animals() {
    std::vector<Animal> animals;
    station_.run([&] {
        ThreadTables& tables = threadTables();
        tables.RELATE_ANIM->OPEN();
        std::vector<store::Row> rows;
        // Reads at most 1000 rows in record order, ample for these tests.
        EXPECT_EQ(tables.ACCESS_ANIM->readRecordOrder(0, 1000, rows), store::Outcome::Done);
        tables.RELATE_ANIM->CLOSE();
        // One buffer is reused to decode each row's bytes.
        RecordBuffer record(animLayout());
        for (const store::Row& row : rows) {
            record.setBytes(row.bytes);
            animals.push_back({record.number(ANI_NFORM), record.text(ANI_KICHKA), record.text(ANI_INVENT)});
        }
    });
    return animals;
}

// Puts the real procedures back. Setup calls it, and so does the Recorder's destructor.
void registerCalledProcedures() {
    threads::registerProcedure(QStringLiteral("UpdateForma_1"), &UpdateForma_1);
    threads::registerProcedure(QStringLiteral("UpdateAnim"), &UpdateAnim);
    threads::registerProcedure(QStringLiteral("Opis"), &Opis);
    threads::registerProcedure(QStringLiteral("Opis1"), &Opis1);
}

RegisterRun::RegisterRun(quint8 request) {
    // The request is set on the new thread itself before BrowseForma_1 reads it.
    thread_ = threads::START([request] {
        GLOBALREQUEST() = request;
        BrowseForma_1();
    }, kRegisterStack);
    EXPECT_TRUE(settleUntil([this] { return windowOf(QStringLiteral("BrowseForma_1")) != nullptr; }));
    activate(window());
}

RegisterRun::~RegisterRun() {
    EXPECT_TRUE(settleUntil([this] {
        // Each settle round closes the thread's topmost window, so any open editor goes first,
        // until the thread ends.
        if (ThreadEvents* events = ThreadEvents::of(thread_))
            if (Window* open = events->topmost()) open->post(EVENT_CloseWindow, 0, 0);
        return threadEnded(thread_);
    }));
}

Window* RegisterRun::windowOf(const QString& procedure) const {
    for (Window* w : openWindows())
        if (w->procedure() == procedure && w->thread() == thread_ && w->isOpen()) return w;
    return nullptr;
}

Window& RegisterRun::editor() {
    EXPECT_TRUE(settleUntil([this] { return editorOpen(); }));
    Window& editor = *windowOf(QStringLiteral("UpdateAnim"));
    activate(editor);
    return editor;
}

QTableView* RegisterRun::view(int list) { return static_cast<QTableView*>(window().widget(list)); }

// Each cell is trimmed, and the highlighted line is bracketed: a list of 10 and 20 with 20
// highlighted gives "10", "[20]".
QStringList RegisterRun::column(int list, int column) {
    const auto& model = *static_cast<const browse::ListModel*>(view(list)->model());
    QStringList cells;
    for (int line = 0; line < model.rowCount(); ++line) {
        const QString cell = model.text(line, column).trimmed();
        cells.append(line == model.highlighted() ? QLatin1Char('[') + cell + QLatin1Char(']') : cell);
    }
    return cells;
}

// A control counts as enabled when its PROP_Disable property is 0.
bool RegisterRun::enabled(int control) { return window().prop(control, PROP_Disable) == 0; }

void RegisterRun::key(int list, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Settles once after moving focus, so focus events are handled before the key arrives.
    view(list)->setFocus(Qt::OtherFocusReason);
    settle();
    QTest::keyClick(view(list), key, modifiers);
    settle();
}

void RegisterRun::clickLine(int list, int line) {
    QTableView* table = view(list);
    // Clicks the centre of the line's first cell in the viewport.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(line, 0)).center());
    settle();
}

void RegisterRun::doubleClickLine(int list, int line) {
    QTableView* table = view(list);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(line, 0)).center());
    settle();
}

void RegisterRun::click(int control) { kv::test::click(window(), control); }

void RegisterRun::toolbar(int button) {
    // Sends the toolbar button as EVENT_Accepted to the register window, then settles.
    window().post(EVENT_Accepted, button, 0);
    settle();
}

void RegisterRun::close() {
    // Closes through the window's close box and waits for the thread to end.
    closeBox(window());
    EXPECT_TRUE(settleUntil([this] { return threadEnded(thread_); }));
}

}  // namespace kv::test
