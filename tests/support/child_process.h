#pragma once
// A test's work in a process of its own: where it must die on the spot, hold
// a lock against the test, or give up root so that file permissions hold.
#include <QString>
#include <functional>

namespace kv::test {

// Runs body in a forked child process at once, beside the test; result()
// waits for it and answers what body returned. With unprivileged, the child
// first drops root to the user nobody so that file permissions hold. The
// child never returns into the test.
class ChildProcess {
public:
    explicit ChildProcess(const std::function<QString()>& body, bool unprivileged = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    QString result();
    // Kills it on the spot (SIGKILL).
    void kill();
    // The pipe's read end, on which the child's tellParent() signals come
    // before its result.
    int output() const { return output_; }

private:
    int pid_ = -1;
    int output_ = -1;
    QString result_;
};

// In a child process: sends the test one byte on the pipe of its result.
void tellParent(char signal);

// Runs body in a child process and waits for what it returned.
QString inChild(const std::function<QString()>& body, bool unprivileged = false);

}  // namespace kv::test
