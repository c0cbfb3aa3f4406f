#pragma once
// The window side of a report run: the manager of a report procedure's
// progress window. It runs the procedure's ReportRun on the window's events,
// shows the percentage, and hands the finished pages to the print preview.
//
// How a report procedure uses it: its THISWINDOW derives from REPORTMANAGER;
// its INIT opens the progress window, sets the window's timer (PROP_Timer 10:
// an event every 100 ms), attaches the Cancel button with
// ADDITEM(control, RESPONSE_Cancelled), makes the run and hands it over:
//
//     REPORTMANAGER::INIT(std::move(run), PREVIEWER, {THERMOMETER.ref(), 3});
//     ZOOM = 100;  // or 0: the preview tiles its pages
//
// What the user then sees:
// - As the window opens, the run reads its first record. Each timer event
//   gives the run a time slice: it reads in short batches, yielding to the
//   other logical threads between them, until an event for the progress
//   window waits (the next tick at the latest), so Cancel is answered between
//   two batches and no window of the program waits on the report.
// - Whenever the percentage changes, the bar's variable takes it and the
//   text control reads "NN% Complete".
// - Cancel (or the window closing any other way) ends the run with no
//   preview; RUN answers RESPONSE_Cancelled.
// - No record passing the filter: the message "No Records" through the
//   window's error manager (ERRORS), then RESPONSE_Cancelled, no preview.
// - A table that is not open or a read that failed (the file manager has
//   shown why): RESPONSE_Cancelled, no preview.
// - Every record processed: RESPONSE_Completed; the progress window hides
//   and the preview shows the pages at ZOOM until the user leaves it,
//   whether or not the user printed.
//
// Nothing here runs a nested event loop: every wait yields the logical
// thread through the scheduler.
#include "platform/report/preview_window.h"
#include "platform/report/report_run.h"
#include "platform/text/value_ref.h"
#include "platform/window/window_manager.h"

#include <memory>

namespace kv::report {

// Where the progress window shows the percentage.
struct ProgressDisplay {
    text::ValueRef thermometer;  // the decimal variable the progress bar is bound to, 0..100
    int percentText = 0;         // the control that reads "NN% Complete"
};

class REPORTMANAGER : public window::WINDOWMANAGER {
public:
    // progressWindow: the procedure's; it must outlive the manager.
    explicit REPORTMANAGER(window::Window& progressWindow);
    ~REPORTMANAGER() override;

    using WINDOWMANAGER::INIT;
    // Takes the run over; previewer must outlive the manager, and so must the
    // thermometer variable.
    void INIT(std::unique_ptr<ReportRun> run, PRINTPREVIEWCLASS& previewer, ProgressDisplay progress);
    // Releases the run (which switches the table's quick scan off) before
    // the procedure closes its table.
    int KILL() override;

    int TAKEWINDOWEVENT() override;
    // A close with every record processed shows the preview.
    int TAKECLOSEEVENT() override;

    int ZOOM = 0;  // the preview's first zoom in percent; 0 tiles its pages

private:
    void takeFirstRecord();
    void takeTimeSlice();
    // Shows the percentage; ends the window when the run has ended. False
    // once it has.
    bool follow(ReportRun::State state);
    void showPercent();
    void ASKPREVIEW();

    std::unique_ptr<ReportRun> run_;
    PRINTPREVIEWCLASS* previewer_ = nullptr;  // not owned
    ProgressDisplay progress_;
    int shownPercent_ = -1;  // none shown yet
};

}  // namespace kv::report
