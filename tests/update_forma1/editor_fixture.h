#pragma once
// The certificate editor run as the register runs it: on a logical thread
// of its own, with that thread's tables, inside a frame with the toolbar,
// in a temporary directory with its own data files and INI file.
#include "data/record_buffer.h"
#include "platform/store/table.h"
#include "platform/window/window.h"
#include "platform/window/window_manager.h"
#include "tests/form/form_driver.h"
#include "tests/form/job_thread.h"
#include "tests/form/stand_in_frame.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::test {

// The process's INI manager on the test's INI file while it lives.
class IniScope {
public:
    IniScope();
    ~IniScope();
    IniScope(const IniScope&) = delete;
    IniScope& operator=(const IniScope&) = delete;
};

class EditorTest : public ::testing::Test {
protected:
    // Every logical thread gets the program's per-thread objects; the INI
    // manager exists for the whole test program.
    static void SetUpTestSuite();

    // Calls UpdateForma_1 on the editor thread for request, as the register
    // does: an insert on a cleared record, a change or delete on the stored
    // record at position. Returns the open window (a delete opens none: then
    // the call has ended when open returns).
    window::Window* open(std::uint8_t request, store::Position position = 0);
    // Waits until the editor has returned.
    bool closed();
    // The editor's window, which must be open.
    window::Window& editorWindow();

    // Jobs on the editor thread, with FORMA1 open meanwhile.
    store::Position add(const RecordBuffer& certificate);
    std::vector<store::Row> storedRows();  // in record order
    std::vector<RecordBuffer> stored();    // the same records
    // Runs job on the editor thread with the thread's record buffer FRM_RECORD.
    void onRecord(const std::function<void(RecordBuffer&)>& job);
    RecordBuffer recordNow();

    TempDirScope dir;
    IniScope ini;
    errors::ScriptedPresenter presenter;
    StandInFrame frame;
    JobThread editor;
    int response = 0;  // GLOBALRESPONSE after the last call

private:
    bool returned_ = false;  // the last call of the editor has returned
};

}  // namespace kv::test
