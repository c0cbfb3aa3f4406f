// kvendar: the register of veterinary certificates of Form No. 1.
#include "app/main_program.h"
#include "platform/system/system_settings.h"
#include "platform/window/message_box.h"
#include "platform/window/standard_dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kv::window::makeQtRussian();
    kv::window::QtMessagePresenter messages;
    kv::system::LinuxSystemSettings settings;
    // "Kvendar.INI" has no path, so it lands in the user's configuration directory; the start
    // counts as from the menu only when --from-menu follows the program's name.
    return kv::runProgram({messages, settings}, QStringLiteral("Kvendar.INI"),
                          kv::startedFrom(QApplication::arguments()));
}
