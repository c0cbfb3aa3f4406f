// Starting, waiting, waking and ending logical threads.
#include "platform/threads/logical_thread.h"
#include "tests/threads/event_loop.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kv::threads {
namespace {

using test::Log;
using test::numbered;
using test::settle;

class TwoWaitingThreads : public ::testing::TestWithParam<int> {};

// Each thread logs, blocks in waitUntil on its own gate, and logs again with its own number once
// resumed. The test expects a wake to leave a thread waiting while its gate is false, and a thread
// to go on only after the next settle() once its gate is set.
TEST_P(TwoWaitingThreads, EachGoesOnOnlyOnceWokenWithItsConditionHolding) {
    Log log;
    // gate[i] is the condition of thread i. Both start false, so the first wait of each thread
    // blocks.
    bool gate[2] = {false, false};
    int numbers[2] = {};
    // i is captured by value so each thread reads its own gate entry. log and gate are captured by
    // reference, so they must outlive the threads; the final liveThreads() check confirms both
    // threads have ended.
    for (int i = 0; i < 2; ++i)
        numbers[i] = START(
            [&, i] {
                log.push_back(numbered("waits", i));
                waitUntil([&] { return gate[i]; });
                log.push_back(numbered(numbered("goes on", i) + " as", currentThread().number()));
            },
            0);
    // START is expected to return only after the new thread logged and blocked, so both "waits"
    // lines are present before any wake.
    EXPECT_EQ(log, (Log{"waits 0", "waits 1"}));
    // Back on the native context, whose number is 0.
    EXPECT_EQ(currentThread().number(), 0);

    // With parameter 1: first = 1 and second = 0, so thread 1 is woken and released first.
    const int first = GetParam(), second = 1 - first;
    wake(numbers[first]);
    wake(numbers[second]);
    settle();
    // Both threads re-checked a false gate and waited again, so nothing was added to the log.
    EXPECT_EQ(log.size(), 2u) << "woken with their conditions false, both wait again";

    gate[first] = true;
    wake(numbers[first]);
    // wake() is expected only to schedule the thread; it must not run before settle().
    EXPECT_EQ(log.size(), 2u) << "wake() resumed a thread inside the caller";
    settle();
    gate[second] = true;
    wake(numbers[second]);
    settle();
    // The expected order follows the release order, not the index. With parameter 1, the "goes on
    // 1" line comes before the "goes on 0" line.
    EXPECT_EQ(log, (Log{"waits 0", "waits 1", numbered(numbered("goes on", first) + " as", numbers[first]),
                        numbered(numbered("goes on", second) + " as", numbers[second])}));
    EXPECT_TRUE(liveThreads().empty());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, TwoWaitingThreads, ::testing::Values(0, 1));

// Both threads ask for a 25000 stack. The log records which thread runs at each step, to show
// where control goes after each wait.
TEST(Start, FromAFiberRunsTheNewThreadAtOnceAndAWaitReturnsToTheLastResumer) {
    Log log;
    // The native context sets these flags one phase at a time to release the waits.
    bool innerMayGoOn = false, innerMayEnd = false, outerMayEnd = false;
    int inner = 0;
    const int outer = START(
        [&] {
            log.push_back("outer starts");
            // Starting from inside outer is expected to run inner at once, before outer's next
            // line.
            inner = START(
                [&] {
                    log.push_back(numbered("inner runs as", currentThread().number()));
                    // A condition that already holds is expected to return without leaving the
                    // thread, so its log line comes before "outer goes on".
                    waitUntil([&] { return true; });
                    log.push_back("inner passed a wait whose condition held");
                    // This first blocking wait is expected to hand control back to outer, its
                    // starter.
                    waitUntil([&] { return innerMayGoOn; });
                    log.push_back(numbered("inner resumed as", currentThread().number()));
                    waitUntil([&] { return innerMayEnd; });
                    log.push_back("inner ends");
                },
                25000);
            log.push_back(numbered("outer goes on as", currentThread().number()));
            // outer's wait blocks, which returns control to the native context where the first
            // START returns.
            waitUntil([&] { return outerMayEnd; });
            log.push_back("outer ends");
        },
        25000);
    // inner was started after outer, so it is expected to carry the larger number.
    ASSERT_GT(inner, outer);
    EXPECT_EQ(log, (Log{"outer starts", numbered("inner runs as", inner), "inner passed a wait whose condition held",
                        numbered("outer goes on as", outer)}));

    // Once resumed by the scheduler, the inner thread's next wait returns to
    // the scheduler, not into its starter, which stays where it waits.
    innerMayGoOn = outerMayEnd = true;
    // Both flags are set, but only inner is woken. outer must therefore stay in its wait even
    // though its condition now holds.
    wake(inner);
    settle();
    EXPECT_EQ(log.back(), numbered("inner resumed as", inner));
    // Both threads are still live: outer was never woken, and inner waits on innerMayEnd. They are
    // listed outer first.
    EXPECT_EQ(liveThreads(), (std::vector<int>{outer, inner}));

    // outer is woken before inner, so "outer ends" is expected just before "inner ends".
    wake(outer);
    innerMayEnd = true;
    wake(inner);
    settle();
    EXPECT_EQ(log.back(), "inner ends");
    EXPECT_EQ(log[log.size() - 2], "outer ends");
    EXPECT_TRUE(liveThreads().empty());
}

// A wake issued from inside another thread must not switch to the waiter at once. The waiter is
// expected to run only when the event loop does.
TEST(Wake, FromAnotherFiberResumesTheWaiterOnlyFromTheEventLoop) {
    Log log;
    bool ready = false;
    const int waiter = START(
        [&] {
            waitUntil([&] { return ready; });
            log.push_back("waiter goes on");
        },
        0);
    START(
        [&] {
            ready = true;
            // The waker continues immediately after wake(). The waiter's line stays absent until
            // settle().
            wake(waiter);
            log.push_back("waker goes on");
            // waitFor(0) gives up the waker's turn, which lets the woken waiter run before the
            // waker ends.
            waitFor(0);
            log.push_back("waker ends");
        },
        0);
    EXPECT_EQ(log, (Log{"waker goes on"}));
    settle();
    // The waiter runs between the waker's two log lines.
    EXPECT_EQ(log, (Log{"waker goes on", "waiter goes on", "waker ends"}));
}

TEST(Wake, AThreadThatEndedWhileAnotherWaitsIsGoneAndItsWakesAreIgnored) {
    bool ready = false;
    const int waiter = START([&] { waitUntil([&] { return ready; }); }, 0);
    // This thread yields once and ends on its first resumption during settle().
    const int shortLived = START([] { waitFor(0); }, 0);
    EXPECT_EQ(liveThreads(), (std::vector<int>{waiter, shortLived}));
    settle();
    EXPECT_EQ(liveThreads(), (std::vector<int>{waiter}));
    // An ended thread's number no longer finds a thread, while the waiting one is still found
    // under its own number.
    EXPECT_EQ(findThread(shortLived), nullptr);
    EXPECT_EQ(findThread(waiter)->number(), waiter);

    // Waking a number whose thread has ended is expected to change nothing.
    wake(shortLived);
    settle();
    EXPECT_EQ(liveThreads(), (std::vector<int>{waiter}));
    // A thread with an empty body ends at once but still takes a number above every earlier one.
    EXPECT_GT(START([] {}, 0), shortLived) << "numbers are never reused";

    ready = true;
    wake(waiter);
    settle();
    EXPECT_TRUE(liveThreads().empty());
}

// Two threads log three rounds each and yield with waitFor(0) after every round.
TEST(WaitFor, LetsTheOtherThreadsTakeTurns) {
    Log log;
    for (const char* name : {"a", "b"})
        START(
            [&log, name] {
                for (int round = 0; round < 3; ++round) {
                    log.push_back(numbered(name, round));
                    // Yielding lets the other thread log its round before this one continues.
                    waitFor(0);
                }
            },
            0);
    settle();
    // "a 0" and "b 0" are logged during the two STARTs. settle() then resumes a and b alternately
    // for rounds 1 and 2.
    EXPECT_EQ(log, (Log{"a 0", "b 0", "a 1", "b 1", "a 2", "b 2"}));
    EXPECT_TRUE(liveThreads().empty());
}

// A procedure called on its caller's thread: it waits there, like a window
// that a register calls, and answers through the caller's objects.
struct Request {
    // Carries the request to the called procedure and its answer back, through the thread's object
    // slot.
    int value = 0;
};

// Runs on whichever thread calls it. It reads that thread's Request, blocks the whole thread in
// waitUntil, then writes 99 into the same object.
void calledProcedure(Log& log, const bool& closed) {
    log.push_back(numbered("called on", currentThread().number()));
    log.push_back(numbered("called sees request", currentThread().slot<Request>().value));
    waitUntil([&] { return closed; });
    currentThread().slot<Request>().value = 99;
}

TEST(NestedCall, ACalledProcedureWaitsOnItsCallersThreadAndSharesItsObjects) {
    Log log;
    bool closed = false;
    const int caller = START(
        [&] {
            // emplace creates this thread's Request and returns it, so the called procedure sees
            // 5.
            currentThread().emplace<Request>().value = 5;
            calledProcedure(log, closed);
            log.push_back(numbered("caller reads answer", currentThread().slot<Request>().value));
        },
        0);
    // START returns once the called procedure blocks inside the caller's thread.
    EXPECT_EQ(log, (Log{numbered("called on", caller), "called sees request 5"}));
    EXPECT_EQ(liveThreads(), (std::vector<int>{caller}));
    // findThread gives the native context access to a waiting thread's objects.
    EXPECT_EQ(findThread(caller)->slot<Request>().value, 5);
    EXPECT_EQ(currentThread().find<Request>(), nullptr) << "the native context has objects of its own";

    closed = true;
    wake(caller);
    settle();
    // After the wake, the caller reads the 99 that the called procedure wrote into its Request.
    EXPECT_EQ(log.back(), "caller reads answer 99");
}

TEST(RunMainThread, ReturnsOnlyOnceTheBodyAndEveryStartedThreadHaveEnded) {
    // Logs its own destruction, which marks when the body thread's objects are released.
    struct MainObject {
        explicit MainObject(Log& log) : log(log) {}
        ~MainObject() { log.push_back("main thread's object released"); }
        Log& log;
    };
    Log log;
    const int exitCode = runMainThread([&] {
        currentThread().emplace<MainObject>(log);
        // The body is expected to run as thread 1.
        log.push_back(numbered("body runs as", currentThread().number()));
        START(
            [&] {
                waitFor(0);
                log.push_back("worker resumed");
                waitFor(1);
                log.push_back("worker ends");
            },
            0);
        log.push_back("body returns");
    });
    log.push_back("runMainThread returned");
    EXPECT_EQ(exitCode, 0);
    // The body's objects are released as soon as the body returns, before the worker resumes.
    // runMainThread returns only after the worker ends.
    EXPECT_EQ(log, (Log{"body runs as 1", "body returns", "main thread's object released", "worker resumed",
                        "worker ends", "runMainThread returned"}));
    EXPECT_TRUE(liveThreads().empty());
}

TEST(RunMainThread, AQuitWhileThreadsLiveOnlyRestartsTheEventLoop) {
    Log log;
    runMainThread([&] {
        bool workerDone = false;
        START(
            [&] {
                waitFor(0);
                // Asks the Qt event loop to quit while the body still waits. The test expects
                // runMainThread to keep going until the body ends.
                QCoreApplication::quit();
                waitFor(0);
                workerDone = true;
                // Wakes the body, which runs as thread 1 (see the previous test).
                wake(1);
            },
            0);
        waitUntil([&] { return workerDone; });
        log.push_back("body saw the worker finish");
    });
    EXPECT_EQ(log, (Log{"body saw the worker finish"}));
    EXPECT_TRUE(liveThreads().empty());
}

}  // namespace
}  // namespace kv::threads
