#include "tests/data_tool/tool_run.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <cerrno>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::datatool::test {

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral(KVENDAR_DATA), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.err = QStringLiteral("kvendar-data did not end");
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

ToolRun runToolOnTerminal(const QStringList& arguments) {
    ToolRun run;
    QTemporaryFile out;
    int terminal = -1, device = -1;
    if (!out.open() || openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) return run;
    std::vector<QByteArray> words{QByteArray(KVENDAR_DATA)};
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(device, STDERR_FILENO);
        dup2(out.handle(), STDOUT_FILENO);
        close(terminal);
        close(device);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(device);
    QByteArray shown;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;  // EIO: the tool has closed the terminal
        shown.append(buffer, n);
    }
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = QString::fromLocal8Bit(shown);
    QFile written(out.fileName());
    if (written.open(QIODevice::ReadOnly)) run.out = QString::fromLocal8Bit(written.readAll());
    return run;
}

}  // namespace kv::datatool::test
