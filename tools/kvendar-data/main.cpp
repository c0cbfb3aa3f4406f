// kvendar-data: moves an office's tables between data folders and database
// servers, and checks them.
#include "tools/kvendar-data/check_tables.h"
#include "tools/kvendar-data/copy_tables.h"

#include <QByteArray>
#include <QList>
#include <unistd.h>

namespace kv::datatool {
namespace {

// The usage text is printed with its trailing newline trimmed, both for --help and after a
// command-line error.
const QString kUsage = QStringLiteral(
    "Usage: kvendar-data copy [--replace] SOURCE TARGET\n"
    "       kvendar-data check [--repair] SOURCE\n"
    "\n"
    "SOURCE and TARGET are each a folder holding the data files FORMA1.sqlite and\n"
    "ANIM.sqlite, or a PostgreSQL connection string (\"host=... dbname=... user=...\"\n"
    "or \"postgresql://...\"; a password only through ~/.pgpass, the connection\n"
    "service file or PGPASSWORD). A name under which a folder exists is that\n"
    "folder.\n"
    "\n"
    "copy    copies both tables whole, in record order, byte for byte, in one\n"
    "        transaction on the target; a target that holds records is left as\n"
    "        it is unless --replace is given. Damaged records are copied as\n"
    "        they are and named.\n"
    "check   reads every record and names each damaged one by its position and\n"
    "        number, and a count of records kept beside a table that differs\n"
    "        from the records it holds; --repair sets such a count right and\n"
    "        changes nothing else.\n"
    "\n"
    "Exit status: 0 done; 1 failed (the reason is given; a copy then leaves the\n"
    "target as it was, without the files it made); 2 wrong command line; 3 the\n"
    "target holds records; 4 check found damaged records, a damaged key or a\n"
    "wrong count.\n");

[[noreturn]] void wrongCommand(const QString& why) {
    // Exits with kWrongCommand, and the message is followed by the usage text.
    throw ToolFailure(kWrongCommand, why + QStringLiteral("\n") + kUsage.trimmed());
}

// The arguments as the command line gave them: a folder's name is the file
// system's bytes, which need not be text.
int run(const QList<QByteArray>& arguments, Console& console) {
    // Help is looked for anywhere in the arguments before anything else, so "copy x --help" prints
    // the usage and returns kDone.
    if (arguments.contains("--help") || arguments.contains("-h")) {
        console.say(kUsage.trimmed());
        return kDone;
    }
    if (arguments.isEmpty()) wrongCommand(QStringLiteral("no command given"));
    const QByteArray command = arguments[0];
    QList<QByteArray> places;
    bool replace = false, repair = false;
    // Each option is checked against the command: --replace is known only to copy and --repair
    // only to check. For example, "check --replace X" stops as an unknown option. Any other
    // argument that does not begin with "--" is taken as a place.
    for (const QByteArray& argument : arguments.mid(1)) {
        if (argument == "--replace" && command == "copy")
            replace = true;
        else if (argument == "--repair" && command == "check")
            repair = true;
        else if (argument.startsWith("--"))
            wrongCommand(QStringLiteral("unknown option %1").arg(QString::fromLocal8Bit(argument)));
        else
            places.append(argument);
    }
    if (command == "copy") {
        if (places.size() != 2) wrongCommand(QStringLiteral("copy takes a SOURCE and a TARGET"));
        // The source is built before the target, so a bad source is reported first. Both places
        // close their folders when run returns.
        const DataPlace source(places[0], DataPlace::Role::Source);
        const DataPlace target(places[1], DataPlace::Role::Target);
        copyTables({source, target, replace}, console);
        return kDone;
    }
    if (command == "check") {
        if (places.size() != 1) wrongCommand(QStringLiteral("check takes one SOURCE"));
        const DataPlace source(places[0], DataPlace::Role::Source);
        // The exit status of check is the result of checkTables, which is kDone or
        // kDamagedRecords.
        return checkTables({source, repair}, console);
    }
    // wrongCommand throws, so run never falls off its end here.
    wrongCommand(QStringLiteral("unknown command %1").arg(QString::fromLocal8Bit(command)));
}

}  // namespace
}  // namespace kv::datatool

int main(int argc, char** argv) {
    using namespace kv::datatool;
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QByteArray(argv[i]));
    // A progress line is drawn only when standard error is a terminal.
    Console console(isatty(STDERR_FILENO) == 1);
    try {
        return run(arguments, console);
    } catch (const ToolFailure& failure) {
        console.warn(failure.message());
        return failure.code();
    }
}
