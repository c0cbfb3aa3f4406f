// kvendar: the register of veterinary certificates of Form No. 1.
#include "app/main_program.h"
#include "app/procedures.h"
#include "globals/installation.h"
#include "globals/process_steps.h"
#include "platform/store/busy_wait.h"
#include "platform/threads/logical_thread.h"
#include "platform/window/message_box.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kv::window::installMessagePresenter();
    kv::registerProgramProcedures();
    // A data file locked by another process is waited for without freezing
    // the other windows.
    kv::store::setBusyWait([](int milliseconds) {
        if (kv::threads::currentThread().number() != 0) kv::threads::waitFor(milliseconds);
    });
    kv::installThreadSteps();
    return kv::threads::runMainThread([] {
        kv::PATCHTHREAD();
        kv::ATTACHPROCESS();
        kv::ATTACHTHREAD();
        kv::loadInstallation(QStringLiteral("Kvendar.INI"));
        kv::_main();
        kv::DETACHTHREAD();
        kv::DETACHPROCESS();
    });
}
