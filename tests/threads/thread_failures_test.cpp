// What a thread survives: exceptions, small requested stacks, waits inside
// catch blocks.
#include "platform/threads/logical_thread.h"
#include "tests/threads/event_loop.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kv::threads {
namespace {

using test::Log;
using test::numbered;
using test::settle;

// Filled by recordCriticals while that handler is installed, and cleared at the start of the test.
Log criticalMessages;

// Keeps critical-level messages only and drops every other message type.
void recordCriticals(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg) criticalMessages.push_back(message.toStdString());
}

TEST(ThreadFailures, AnEscapingExceptionIsLoggedAndEndsOnlyItsThreadCleanly) {
    struct Owned {
        explicit Owned(Log& log) : log(log) {}
        ~Owned() { log.push_back("object released"); }
        Log& log;
    };
    Log log;
    criticalMessages.clear();
    // The previous handler is kept so it can be restored once the failing threads have ended.
    const QtMessageHandler previous = qInstallMessageHandler(recordCriticals);
    // No start step. The end step logs, which shows that it also runs for threads ended by an
    // exception.
    setThreadHooks({{}, [&] { log.push_back("end step"); }});

    bool bystanderMayEnd = false;
    // Stays waiting throughout, to show that a failure ends only its own thread.
    const int bystander = START([&] { waitUntil([&] { return bystanderMayEnd; }); }, 0);
    // Throws during START, before any wait.
    const int failingAtOnce = START([] { throw std::runtime_error("broken at start"); }, 0);
    const int failingLater = START(
        [&] {
            // Registered as a per-thread object, so it must still be released when the exception
            // ends the thread.
            currentThread().emplace<Owned>(log);
            waitFor(0);
            throw std::runtime_error("broken after a wait");
        },
        0);
    settle();

    qInstallMessageHandler(previous);
    setThreadHooks({});
    EXPECT_EQ(liveThreads(), (std::vector<int>{bystander}));
    // One end step per failing thread. failingLater's Owned is released after its end step.
    EXPECT_EQ(log, (Log{"end step", "end step", "object released"}));
    // The message format is "Logical thread N ended by an exception: " followed by what().
    EXPECT_EQ(criticalMessages,
              (Log{numbered("Logical thread", failingAtOnce) + " ended by an exception: broken at start",
                   numbered("Logical thread", failingLater) + " ended by an exception: broken after a wait"}));

    bystanderMayEnd = true;
    wake(bystander);
    settle();
    EXPECT_TRUE(liveThreads().empty());
}

// Touches every page of a block of stack larger than any size the program asks for.
__attribute__((noinline)) int useStack() {
    // 768 KiB, declared volatile so the writes and reads below are kept.
    volatile char block[768 * 1024];
    // Writes every 1024th byte, 768 writes in all. block[0] receives (char)0.
    for (std::size_t i = 0; i < sizeof block; i += 1024) block[i] = static_cast<char>(i);
    block[sizeof block - 1] = 1;
    // 0 + 1 = 1, which is the result the stack test expects.
    return block[0] + block[sizeof block - 1];
}

// For each requested size (0, 20000, 25000), the thread must still run useStack to the end. result
// stays 0 if it does not.
TEST(ThreadFailures, SmallStackRequestsAreRaisedToTheMinimum) {
    for (std::size_t requested : {std::size_t{0}, std::size_t{20000}, std::size_t{25000}}) {
        int result = 0;
        // The body never waits, so result is set before START returns.
        START([&] { result = useStack(); }, requested);
        EXPECT_EQ(result, 1) << "requested " << requested;
    }
}

TEST(ThreadFailures, ThreadsMayWaitInsideCatchBlocksAndRethrowTheirOwnException) {
    Log log;
    bool mayGoOn[2] = {false, false};
    int numbers[2] = {};
    for (int i = 0; i < 2; ++i)
        numbers[i] = START(
            [&, i] {
                try {
                    try {
                        throw std::runtime_error(numbered("error of thread", i));
                    } catch (const std::exception&) {
                        // Blocks while this thread's exception is being handled, so the two
                        // threads' handled exceptions interleave across their stacks.
                        waitUntil([&] { return mayGoOn[i]; });
                        // Rethrows the exception this thread is handling, which is expected to be
                        // its own and not the other thread's.
                        throw;
                    }
                } catch (const std::exception& error) {
                    log.push_back(error.what());
                }
            },
            0);
    // The first to enter its catch block leaves it first: the opposite of
    // how nested catch blocks on one stack would unwind.
    for (int i = 0; i < 2; ++i) {
        // Thread 0 entered its catch block first and is released first.
        mayGoOn[i] = true;
        wake(numbers[i]);
        settle();
    }
    EXPECT_EQ(log, (Log{"error of thread 0", "error of thread 1"}));
    // After both threads have ended, the native context counts no uncaught exception.
    EXPECT_EQ(std::uncaught_exceptions(), 0);
}

}  // namespace
}  // namespace kv::threads
