/*
 * Forks a child that runs body and writes the text it returns into a pipe; result() reads that
 * pipe to its end, reaps the child and keeps the text, and the destructor calls it so no child
 * goes unreaped. tellParent() reaches the same pipe through a file-scope copy of its write end.
 */
#include "tests/support/child_process.h"

#include <QByteArray>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {

namespace {
int parentPipe = -1;  // in a child: the write end of the pipe to the test
}  // namespace

void tellParent(char signal) {
    if (write(parentPipe, &signal, 1) != 1) _exit(2);
}

ChildProcess::ChildProcess(const std::function<QString()>& body, bool unprivileged) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    // The child leaves by _exit, so the parent's atexit handlers and static destructors never run
    // in it.
    if (pid_ == 0) {
        close(fds[0]);
        parentPipe = fds[1];
        QString result;
        // The group is dropped first, because once the user is no longer root setgid is refused.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            result = "could not drop root";
        else
            result = body();
        const QByteArray bytes = result.toUtf8();
        if (write(fds[1], bytes.constData(), bytes.size()) < 0) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    output_ = fds[0];
}

ChildProcess::~ChildProcess() { result(); }

QString ChildProcess::result() {
    if (pid_ < 0) return "fork failed";
    // pid_ 0 means the child was already waited for; later calls answer the text kept then.
    if (pid_ == 0) return result_;
    QByteArray received;
    char chunk[4096];
    // The read ends only when the child's write end is closed, that is when it has exited; any
    // tellParent() bytes not already read from output() come first.
    for (ssize_t n; (n = read(output_, chunk, sizeof chunk)) > 0;) received.append(chunk, n);
    close(output_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    result_ = QString::fromUtf8(received);
    return result_;
}

void ChildProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

QString inChild(const std::function<QString()>& body, bool unprivileged) {
    return ChildProcess(body, unprivileged).result();
}

}  // namespace kv::test
