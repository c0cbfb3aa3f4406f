/*
 * Runs the built tool in a child process, as a shell would, and collects its exit code and output.
 * start forks and executes it with standard input on /dev/null and the two output streams on
 * descriptors the caller gives. runTool gives it two temporary files; runToolOnTerminal gives it a
 * pseudo-terminal for standard error, which is read until the tool lets go of it.
 */
#include "tests/data_tool/tool_run.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv::datatool::test {
namespace {

QList<QByteArray> bytesOf(const QStringList& arguments) {
    QList<QByteArray> bytes;
    for (const QString& argument : arguments) bytes.append(argument.toLocal8Bit());
    return bytes;
}

// Starts the tool with nothing on its standard input, its standard output
// and error on the descriptors given; answers its process id.
pid_t start(QList<QByteArray> arguments, int out, int err) {
    // argv[0] is the tool's path; arguments is a copy, so the caller's list is untouched and the
    // byte arrays behind argv live until exec.
    arguments.prepend(QByteArray(KVENDAR_DATA));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // argv is built before fork, so the child only has to redirect and exec.
    const pid_t pid = fork();
    if (pid == 0) {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv fails; 127 is the shell's code for a command that could not be
        // run.
        _exit(127);
    }
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    // Waits again when a signal interrupts the wait; a tool ended by a signal answers -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QString written(const QTemporaryFile& file) {
    // The child wrote through a shared descriptor whose offset now sits at the end, so the file is
    // opened afresh by name to read it from the start.
    QFile again(file.fileName());
    return again.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(again.readAll()) : QString();
}

}  // namespace

ToolRun runTool(const QList<QByteArray>& arguments) {
    ToolRun run;
    QTemporaryFile out, err;
    // A run that could not start keeps exitCode -1 and empty text.
    if (!out.open() || !err.open()) return run;
    run.exitCode = exitCodeOf(start(arguments, out.handle(), err.handle()));
    run.out = written(out);
    run.err = written(err);
    return run;
}

ToolRun runTool(const QStringList& arguments) { return runTool(bytesOf(arguments)); }

ToolRun runToolOnTerminal(const QStringList& arguments) {
    ToolRun run;
    QTemporaryFile out;
    int terminal = -1, device = -1;
    if (!out.open() || openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) return run;
    const pid_t pid = start(bytesOf(arguments), out.handle(), device);
    // The parent's copy of the device is closed, so once the tool exits nothing holds the terminal
    // open and the read loop ends.
    close(device);
    QByteArray shown;
    char buffer[4096];
    // Read in full before waiting, so a tool that writes more than the terminal buffers is not
    // left blocked.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;  // EIO: the tool has closed the terminal
        shown.append(buffer, n);
    }
    close(terminal);
    run.exitCode = exitCodeOf(pid);
    run.err = QString::fromLocal8Bit(shown);
    run.out = written(out);
    return run;
}

}  // namespace kv::datatool::test
