/*
 * Runs the register's editor on its own thread for the tests. open posts UpdateForma_1 to that
 * thread with FORMA1 open and the record fetched or cleared, then waits until the window appears
 * or the call returns; closed waits until the thread is idle. add, storedRows and stored run on
 * the same thread and open and close FORMA1 around their work. onRecord and recordNow reach that
 * thread's record buffer directly while the editor is busy in it.
 */
#include "tests/update_forma1/editor_fixture.h"

#include "data/table_layouts.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "globals/thread_globals.h"
#include "platform/window/window_manager.h"
#include "register/update_forma1.h"
#include "tests/window/window_test_support.h"

namespace kv::test {
namespace {

// Runs job with the editor thread's FORMA1 open, as a register holds it.
void withForma1Open(const std::function<void(ThreadTables&)>& job) {
    // FORMA1 is opened before the job and closed after it, so each job runs with the table open.
    ThreadTables& tables = threadTables();
    tables.RELATE_FORMA1->OPEN();
    job(tables);
    tables.RELATE_FORMA1->CLOSE();
}

}  // namespace

IniScope::IniScope() { INIMGR().INIT(QStringLiteral("Kvendar.INI")); }
IniScope::~IniScope() { INIMGR().KILL(); }

void EditorTest::SetUpTestSuite() {
    // The static runs these steps once per process, even though every test suite built on
    // EditorTest calls SetUpTestSuite.
    static bool once = [] {
        installThreadSteps();
        constructINIMGR();
        return true;
    }();
    (void)once;
}

window::Window* EditorTest::open(std::uint8_t request, store::Position position) {
    // Cleared before posting; the editor thread sets it once UpdateForma_1 has returned.
    returned_ = false;
    editor.post([this, request, position] {
        withForma1Open([&](ThreadTables& tables) {
            // An insert starts from an empty record; any other request loads the stored record at
            // position.
            if (request == window::REQUEST_Insert) tables.FRM_RECORD.clear();
            else tables.ACCESS_FORMA1->fetchPosition(position);
            GLOBALREQUEST() = request;
            UpdateForma_1();
            response = GLOBALRESPONSE();
        });
        returned_ = true;
    });
    // Waits for whichever comes first, so a call that returns without opening a window ends the
    // wait too; the result is then null.
    EXPECT_TRUE(settleUntil([this] { return returned_ || openWindowOf(QStringLiteral("UpdateForma_1")); }));
    window::Window* window = openWindowOf(QStringLiteral("UpdateForma_1"));
    if (window) activate(*window);
    return window;
}

// The editor thread is idle only once UpdateForma_1 has returned and the posted job has finished.
bool EditorTest::closed() { return settleUntil([this] { return editor.idle(); }); }

window::Window& EditorTest::editorWindow() {
    window::Window* window = openWindowOf(QStringLiteral("UpdateForma_1"));
    if (!window) throw std::logic_error("the editor is not open");
    return *window;
}

store::Position EditorTest::add(const RecordBuffer& certificate) {
    store::Position position = 0;
    editor.run([&] {
        withForma1Open([&](ThreadTables& tables) {
            tables.FRM_RECORD = certificate;
            EXPECT_EQ(tables.ACCESS_FORMA1->INSERT(), store::Outcome::Done);
            position = tables.ACCESS_FORMA1->position();
        });
    });
    return position;
}

std::vector<store::Row> EditorTest::storedRows() {
    std::vector<store::Row> rows;
    editor.run([&] {
        withForma1Open([&](ThreadTables& tables) { tables.ACCESS_FORMA1->readRecordOrder(0, 1000, rows); });
    });
    return rows;
}

std::vector<RecordBuffer> EditorTest::stored() {
    std::vector<RecordBuffer> records;
    for (const store::Row& row : storedRows()) {
        records.emplace_back(forma1Layout());
        // Each row's raw bytes are laid into a fresh buffer of the FORMA1 layout.
        records.back().setBytes(row.bytes);
    }
    return records;
}

void EditorTest::onRecord(const std::function<void(RecordBuffer&)>& job) {
    // The editor thread is busy in the editor: reach its record buffer
    // through the thread's own objects.
    threads::LogicalThread* thread = threads::findThread(editor.number());
    ASSERT_NE(thread, nullptr);
    job(thread->slot<ThreadTables>().FRM_RECORD);
}

RecordBuffer EditorTest::recordNow() {
    RecordBuffer copy(forma1Layout());
    onRecord([&](RecordBuffer& record) { copy = record; });
    return copy;
}

}  // namespace kv::test
