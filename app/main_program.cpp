#include "app/main_program.h"

#include "app/network_folder.h"
#include "app/procedures.h"
#include "frame/main_frame.h"
#include "globals/installation.h"
#include "globals/process_steps.h"
#include "globals/program_globals.h"
#include "globals/store_server.h"
#include "globals/store_waits.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/help.h"
#include "platform/window/printer_offset.h"
#include "platform/window/window.h"
#include "register/help_document.h"

#include <QApplication>
#include <QIcon>
#include <set>

namespace kv {
namespace {

// Windows of other threads that outlive the frame (a splash, a printout's
// preview) are closed, and their threads end, before the INI manager goes:
// each of them still saves its place through it while it closes.
void closeEveryOtherThread() {
    const int self = threads::currentThread().number();
    std::set<window::Window*> asked;
    while (threads::liveThreads().size() > 1) {
        for (window::Window* other : window::openWindows())
            if (other->thread() != self && asked.insert(other).second)
                other->post(window::EVENT_CloseWindow, 0, 0);
        threads::waitFor(20);
    }
}

void _main(system::SystemSettings& settings, const QString& settingsFile) {
    // The program's help, "Правила заполнения", is built into the program
    // from the form's filling rules; it stands where the help file was.
    window::setHelpHandler(helpDocumentHandler());
    INIMGR().INIT(settingsFile, 0, 0);
    window::keepPrinterOffsetsIn(&INIMGR());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    if (const std::optional<long> current = settings.readDragFullWindows())
        LCURRENTFDSETTING = qint32(*current);
    if (LCURRENTFDSETTING == 1) settings.setDragFullWindows(false, true);
    Main();
    if (LCURRENTFDSETTING == 1) settings.setDragFullWindows(true, true);
    closeEveryOtherThread();
    window::keepPrinterOffsetsIn(nullptr);
    INIMGR().KILL();
}

}  // namespace

int runProgram(const Display& display, const QString& settingsFile, StartedFrom from) {
    errors::MessagePresenter* const previousMessages = errors::messagePresenter();
    errors::setMessagePresenter(&display.messages);
    registerProgramProcedures();
    letStoreWaitsYield();
    installThreadSteps();
    bool dataFolderEntered = false;
    const int exitCode = threads::runMainThread([&] {
        PATCHTHREAD();
        ATTACHPROCESS();
        ATTACHTHREAD();
        dataFolderEntered = enterDataFolder(settingsFile, from);
        if (dataFolderEntered) {
            loadInstallation(settingsFile);
            chooseStore(settingsFile);
            tellIfDataFolderIsOnNetwork(settingsFile);
            _main(display.settings, settingsFile);
        }
        DETACHTHREAD();
        DETACHPROCESS();
    });
    errors::setMessagePresenter(previousMessages);
    return dataFolderEntered ? exitCode : 1;
}

}  // namespace kv
