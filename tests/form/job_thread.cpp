/*
 * Runs queued jobs in order on one logical thread. The thread sleeps in waitUntil until a job
 * arrives or stopping_ is set. post only queues and wakes it, while run also waits until idle().
 * busy_ stays set for the length of each job, so idle() is false while one runs.
 */
#include "tests/form/job_thread.h"

#include "platform/threads/logical_thread.h"
#include "platform/window/event_queue.h"
#include "platform/window/window.h"
#include "tests/window/window_test_support.h"

#include <gtest/gtest.h>

namespace kv::test {

JobThread::JobThread() {
    thread_ = threads::START([this] {
        for (;;) {
            threads::waitUntil([this] { return stopping_ || !jobs_.empty(); });
            // Woken with nothing queued means stopping, so jobs already queued still run before
            // the thread ends.
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            job();
            busy_ = false;
        }
    }, 0);
}

JobThread::~JobThread() {
    // A test that failed half-way may leave a window open: close it, and
    // whatever opens after it, until the thread is free.
    settleUntil([this] {
        // Each round closes the topmost window, if any, until no job is left.
        if (window::ThreadEvents* events = window::ThreadEvents::of(thread_))
            if (window::Window* open = events->topmost()) open->post(window::EVENT_CloseWindow, 0, 0);
        return idle();
    });
    stopping_ = true;
    threads::wake(thread_);
    EXPECT_TRUE(settleUntil([this] { return threadEnded(thread_); }));
}

void JobThread::post(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    threads::wake(thread_);
}

void JobThread::run(std::function<void()> job) {
    post(std::move(job));
    EXPECT_TRUE(settleUntil([this] { return idle(); }));
}

}  // namespace kv::test
