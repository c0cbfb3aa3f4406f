#include "platform/report/report_manager.h"

#include "platform/errors/error_class.h"
#include "platform/report/paint_page.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"

#include <QWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kv::report {
namespace {

using namespace kv::window;

// The longest one batch reads before the other logical threads get a turn.
constexpr std::chrono::milliseconds kBatchTime{25};

}  // namespace

// A progress window stays on screen above the frame while its run goes on,
// so a click into the frame never hides it or its Cancel.
REPORTMANAGER::REPORTMANAGER(Window& progressWindow) : WINDOWMANAGER(progressWindow) {
    progressWindow.belongToFrame();
    progressWindow.offerNoMinimise();
}

REPORTMANAGER::~REPORTMANAGER() = default;

void REPORTMANAGER::INIT(std::unique_ptr<ReportRun> run, PRINTPREVIEWCLASS& previewer, ProgressDisplay progress) {
    run_ = std::move(run);
    previewer_ = &previewer;
    progress_ = progress;
}

int REPORTMANAGER::KILL() {
    const int level = WINDOWMANAGER::KILL();
    if (level != LEVEL_GoOn) return level;
    run_.reset();
    // A long report's pages were many small blocks, which the C library
    // keeps for the process once they are freed: they go back to the system.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return level;
}

int REPORTMANAGER::TAKEWINDOWEVENT() {
    const int level = WINDOWMANAGER::TAKEWINDOWEVENT();
    if (level != LEVEL_GoOn) return level;
    // Once a response is decided (Cancel pressed, the run ended) the run
    // reads no further, whatever events still wait.
    if (!run_ || RESPONSE != 0) return level;
    if (EVENT() == EVENT_OpenWindow) takeFirstRecord();
    else if (EVENT() == EVENT_Timer) takeTimeSlice();
    return level;
}

void REPORTMANAGER::takeFirstRecord() {
    ReportRun::Budget first;
    first.records = 1;
    follow(run_->step(first));
}

void REPORTMANAGER::takeTimeSlice() {
    const ThreadEvents& events = ThreadEvents::current();
    while (follow(run_->step({kBatchTime}))) {
        threads::waitFor(0);
        if (events.hasEventFor(&WINDOW())) return;
    }
}

bool REPORTMANAGER::follow(ReportRun::State state) {
    showPercent();
    if (state == ReportRun::State::Running) return true;
    WINDOW().setProp(0, PROP_Timer, 0);
    switch (state) {
    case ReportRun::State::Completed: SETRESPONSE(RESPONSE_Completed); break;
    case ReportRun::State::NoRecords:
        if (ERRORS) ERRORS->THROW(errors::Msg::NoRecords);
        SETRESPONSE(RESPONSE_Cancelled);
        break;
    default: SETRESPONSE(RESPONSE_Cancelled); break;  // the file manager has said why
    }
    return false;
}

void REPORTMANAGER::showPercent() {
    const int percent = run_->percent();
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    progress_.thermometer.setNumber(percent);
    WINDOW().DISPLAY();
    WINDOW().setPropText(progress_.percentText, PROP_Text, QStringLiteral("%1% Complete").arg(percent));
    // Drawn at once: the run may end and the window give way to the preview
    // before the thread next waits, and the last percentage must show.
    WINDOW().placementWidget()->repaint();
}

int REPORTMANAGER::TAKECLOSEEVENT() {
    // Cancel pressed after the last record still wins: it decides the
    // response before this close is taken.
    if (RESPONSE == RESPONSE_Completed && run_ && run_->state() == ReportRun::State::Completed) ASKPREVIEW();
    return WINDOWMANAGER::TAKECLOSEEVENT();
}

void REPORTMANAGER::ASKPREVIEW() {
    WINDOW().placementWidget()->hide();
    const ReportPages pages = run_->takePages();
    previewer_->run(pageSourceOf(pages), pages.title, ZOOM);
}

}  // namespace kv::report
