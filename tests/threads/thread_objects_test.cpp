// Per-thread objects and the steps that run at every thread's start and end.
#include "platform/threads/logical_thread.h"
#include "tests/threads/event_loop.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kv::threads {
namespace {

using test::Log;
using test::numbered;
using test::settle;

// Stands for the thread's error manager: made first, destroyed last.
struct Errors {
    // owner is the number of the thread whose start step created it.
    Errors(Log& log, int owner) : log(log), owner(owner) {}
    // Logs the thread current during destruction, which shows the object is released on its own
    // thread.
    ~Errors() { log.push_back(numbered("errors released on", currentThread().number())); }
    Log& log;
    int owner;
};

// Stands for the thread's table managers, whose end still reports through the
// thread's error manager.
struct Dictionary {
    explicit Dictionary(Log& log) : log(log) {}
    // Finding Errors here means Errors still exists when Dictionary goes, so newer objects are
    // released first.
    ~Dictionary() {
        Errors* errors = currentThread().find<Errors>();
        log.push_back(errors ? numbered("dictionary released, errors of", errors->owner)
                             : "dictionary released without errors");
    }
    Log& log;
};

struct Counter {
    int value = 0;
};

class ThreadObjects : public ::testing::Test {
protected:
    // Every thread's start step emplaces Errors before the procedure runs, so Errors is each
    // thread's oldest object.
    void SetUp() override {
        setThreadHooks({[this] {
                            const int number = currentThread().number();
                            log.push_back(numbered("start step on", number));
                            currentThread().emplace<Errors>(log, number);
                        },
                        [this] { log.push_back(numbered("end step on", currentThread().number())); }});
    }
    // Clears the hooks so later threads do not write to this fixture's log after it is destroyed.
    void TearDown() override { setThreadHooks({}); }

    Log log;
};

TEST_F(ThreadObjects, StartAndEndStepsFrameTheProcedureAndObjectsGoNewestFirst) {
    const int number = START(
        [&] {
            currentThread().emplace<Dictionary>(log);
            log.push_back("procedure");
        },
        0);
    // Expected order: start step, procedure, end step, then Dictionary (the newest object), then
    // Errors.
    EXPECT_EQ(log, (Log{numbered("start step on", number), "procedure", numbered("end step on", number),
                        numbered("dictionary released, errors of", number), numbered("errors released on", number)}));
}

TEST_F(ThreadObjects, ReleasingOneObjectLeavesTheOthersFindableMeanwhile) {
    START(
        [&] {
            currentThread().emplace<Dictionary>(log);
            currentThread().emplace<Counter>();
            // Destroys only Dictionary, during the procedure. Errors still exists, so the
            // destructor's lookup finds it.
            currentThread().release<Dictionary>();
            EXPECT_EQ(currentThread().find<Dictionary>(), nullptr);
            EXPECT_NE(currentThread().find<Counter>(), nullptr);
            log.push_back("procedure ends");
        },
        0);
    // log[0] is the start step and log[1] is Dictionary's release. log[2] must come after it.
    ASSERT_GE(log.size(), 3u);
    // rfind(prefix, 0) == 0 checks that the line starts with the prefix.
    EXPECT_EQ(log[1].rfind("dictionary released, errors of", 0), 0u) << log[1];
    EXPECT_EQ(log[2], "procedure ends");
}

TEST_F(ThreadObjects, EachThreadHasItsOwnInstances) {
    bool go = false;
    // Builds one procedure per value. value is copied; go and log are shared by reference.
    auto procedure = [&](int value) {
        return [&, value] {
            currentThread().emplace<Counter>().value = value;
            waitUntil([&] { return go; });
            // Each thread increments only its own Counter: 10 becomes 11 and 20 becomes 21.
            currentThread().slot<Counter>().value += 1;
            log.push_back(numbered("counter", currentThread().slot<Counter>().value));
        };
    };
    const int first = START(procedure(10), 0);
    const int second = START(procedure(20), 0);
    // Both threads wait, and each one's Counter is read from outside through findThread.
    EXPECT_EQ(findThread(first)->slot<Counter>().value, 10);
    EXPECT_EQ(findThread(second)->slot<Counter>().value, 20);
    EXPECT_EQ(findThread(first)->slot<Errors>().owner, first);
    EXPECT_EQ(findThread(second)->slot<Errors>().owner, second);
    // Number 0 finds the native context.
    EXPECT_EQ(findThread(0), &currentThread());
    EXPECT_EQ(currentThread().find<Counter>(), nullptr);

    go = true;
    wake(first);
    wake(second);
    settle();
    // The two threads may end in either order, so only the presence of each line is checked.
    EXPECT_NE(std::find(log.begin(), log.end(), "counter 11"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "counter 21"), log.end());
    // Exactly two Errors releases are counted, one per started thread.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.rfind("errors released on", 0) == 0;
              }),
              2);
}

struct NeverCreated {};

TEST(ThreadObjectsDeathTest, AMissingObjectStopsTheProgramNamingItsType) {
    // slot<T> on a missing object is expected to end the process with a message naming the type.
    EXPECT_DEATH(currentThread().slot<NeverCreated>(), "per-thread object of type .*NeverCreated");
}

}  // namespace
}  // namespace kv::threads
