#pragma once
// A logical thread that stands in for a register: it runs the jobs handed to
// it one after another, on itself, and waits for the next. A job may call a
// window procedure and stay in it while the test drives the window.
#include <deque>
#include <functional>

namespace kv::test {

class JobThread {
public:
    // Starts the thread; thread hooks installed before apply to it.
    JobThread();
    // Closes what the thread still has open, lets it end and waits for it.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Hands job to the thread and returns at once.
    void post(std::function<void()> job);
    // Hands job to the thread and waits until it has finished.
    void run(std::function<void()> job);
    // No job is running or waiting.
    bool idle() const { return !busy_ && jobs_.empty(); }
    int number() const { return thread_; }

private:
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    int thread_ = 0;
};

}  // namespace kv::test
