/*
 * Tells a test what the window manager makes of the program's windows, and drives those windows as
 * a user would. Queries run xprop as a child process and pick hex window ids or action names out
 * of what it prints. Input runs xdotool at screen points mapped from widget points. Every query
 * reads the X server afresh, so callers poll them through settleUntil instead of reading them
 * once. UnderWindowManager::run queues the test body to run inside runProgram's event loop once
 * the "Main" frame is managed. Afterwards it dismisses leftover boxes and print dialogs and closes
 * the frame, so runProgram returns.
 */
#include "tests/app/program_under_window_manager.h"

#include "app/main_program.h"
#include "data/record_buffer.h"
#include "data/table_layouts.h"
#include "platform/store/busy_wait.h"
#include "platform/store/file_store.h"
#include "tests/update_forma1/certificate_sample.h"
#include "tests/window/shown_box.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace kv::test {
namespace {

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits at most five seconds; if xprop has not ended by then, whatever it has printed so far
    // is returned, possibly nothing.
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Collects every lowercase 0x-prefixed hex run in the text, in the order printed, each read as
// base 16; text with none, as when a property is unset, gives an empty vector.
std::vector<unsigned long> windowIdsIn(const QString& text) {
    std::vector<unsigned long> ids;
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("0x[0-9a-f]+")).globalMatch(text))
        ids.push_back(m.captured().toULong(nullptr, 16));
    return ids;
}

// The window ids a property of the root window lists, in its order.
std::vector<unsigned long> rootWindows(const char* property) {
    return windowIdsIn(output(QStringLiteral("xprop"), {QStringLiteral("-root"), QLatin1String(property)}));
}

// QProcess::execute blocks until xdotool exits, so each move, click or key has been handed to the
// X server before the caller goes on.
void xdotool(const QStringList& arguments) { QProcess::execute(QStringLiteral("xdotool"), arguments); }

// Presses a mouse button (4 and 5 turn the wheel) through the X server at a point of a widget.
void pressButtonAt(const QWidget* widget, const QPoint& at, const char* button) {
    const QPoint global = widget->mapToGlobal(at);
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QLatin1String(button)});
}

}  // namespace

// Lowercase hex with a 0x prefix, the form windowIdsIn parses back; winId gives the widget a
// native window if it has none yet.
QString hexId(const QWidget* window) { return QStringLiteral("0x%1").arg(window->winId(), 0, 16); }

QString propertyOf(const QWidget* window, const char* property) {
    return output(QStringLiteral("xprop"), {QStringLiteral("-id"), hexId(window), QLatin1String(property)});
}

unsigned long transientFor(const QWidget* window) {
    const std::vector<unsigned long> ids = windowIdsIn(propertyOf(window, "WM_TRANSIENT_FOR"));
    // xprop prints no hex id for an unset property, so a window that belongs to no other gives 0.
    return ids.empty() ? 0 : ids.front();
}

bool managed(const QWidget* window) {
    // A null widget counts as unmanaged, so callers can pass what a lookup returned before the
    // window exists.
    return window && propertyOf(window, "_NET_WM_ALLOWED_ACTIONS").contains(QLatin1String("_NET_WM_ACTION_MOVE"));
}

QStringList minimiseAndMaximiseOffered(const QWidget* window) {
    const QString allowed = propertyOf(window, "_NET_WM_ALLOWED_ACTIONS");
    QStringList offered;
    // Keeps this fixed order, so a window offered none of the three gives an empty list, which the
    // tests compare against.
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        if (allowed.contains(QLatin1String(action))) offered << QLatin1String(action);
    return offered;
}

bool stacksAbove(const QWidget* upper, const QWidget* lower) {
    const std::vector<unsigned long> stack = rootWindows("_NET_CLIENT_LIST_STACKING");  // bottom first
    const auto upperAt = std::find(stack.begin(), stack.end(), upper->winId());
    const auto lowerAt = std::find(stack.begin(), stack.end(), lower->winId());
    // The stacking list runs bottom to top, so a later position is higher; either window missing
    // from the list gives false.
    return upperAt != stack.end() && lowerAt != stack.end() && upperAt > lowerAt;
}

bool isActive(const QWidget* window) {
    const std::vector<unsigned long> active = rootWindows("_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == window->winId();
}

void clickAt(const QWidget* widget, const QPoint& at) { pressButtonAt(widget, at, "1"); }

void wheelUp(const QWidget* widget, const QPoint& at) { pressButtonAt(widget, at, "4"); }

void clickIntoFrame(window::Window& frame) {
    QWidget* area = qobject_cast<QMainWindow*>(frame.placementWidget())->centralWidget();
    clickAt(area, QPoint(20, area->height() - 20));
}

void pressKey(const char* key) { xdotool({QStringLiteral("key"), QLatin1String(key)}); }

void activateThroughWindowManager(const QWidget* window) {
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), hexId(window)});
}

bool closeSplash(window::Window& frame) {
    // The close is posted only when a splash is open, but the wait still needs the frame to hold
    // the focus; false means the wait ran out with the splash open or the frame not active.
    if (window::Window* splash = openWindowOf(QStringLiteral("Zast"))) splash->post(window::EVENT_CloseWindow, 0, 0);
    return settleUntil([&] { return !openWindowOf(QStringLiteral("Zast")) && isActive(frame.placementWidget()); },
                       kWindowManagerWait);
}

void UnderWindowManager::storeCertificate(qint64 number) const {
    store::FileStore files(folder());
    const store::TableSpec certificates{forma1Layout().tableName(), forma1Layout().size()};
    // The table is created before it is opened read-write, and the record is inserted under its
    // own number as key.
    files.create(certificates);
    const RecordBuffer certificate = fullCertificate(number, kSampleStatus, 3);
    files.open(certificates, store::Access::ReadWrite, store::kBusyLimitMs)
        .table->table()
        .insert(number, certificate.bytes().data());
}

void UnderWindowManager::run(const std::function<void(window::Window& frame)>& whileOpen) {
    bool frameShown = false;
    // runProgram below blocks in the program's event loop, so the body is queued on a zero-delay
    // timer and runs once that loop has started.
    QTimer::singleShot(0, [&] {
        window::Window* frame = nullptr;
        if (settleUntil([&] {
                return (frame = openWindowOf(QStringLiteral("Main"))) && managed(frame->placementWidget());
            }, kWindowManagerWait)) {
            // Stays false when the frame never shows or is never managed within the wait;
            // whileOpen is then skipped, but the cleanup below still runs.
            frameShown = true;
            whileOpen(*frame);
        }
        // A box or a print dialog a failed check left up would keep its
        // thread, and the program, from ending.
        for (QMessageBox* box; (box = shown<QMessageBox>());) box->done(0);
        for (QPrintDialog* dialog; (dialog = shown<QPrintDialog>());) dialog->done(0);
        // Closing the frame ends the program, which lets runProgram return to the check below.
        if ((frame = openWindowOf(QStringLiteral("Main")))) frame->post(window::EVENT_CloseWindow, 0, 0);
    });
    runProgram({boxes_, desktop_}, settingsFile());
    EXPECT_TRUE(frameShown) << "the frame did not show";
}

}  // namespace kv::test
