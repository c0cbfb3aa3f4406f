// The scheduler of logical threads. Every logical thread is a Boost.Context
// fiber on the GUI thread. Qt's event loop runs on the native stack and is the
// scheduler: wake() queues a pass that resumes each woken, waiting thread. A
// fiber is resumed by START (from whoever starts it, a fiber or the native
// context) or by that pass, and when it waits it switches back to whoever
// resumed it; so at any moment the running fibers form one chain of resumers
// ending in the native context, and only threads off that chain are waiting.
#include "platform/threads/exception_state.h"
#include "platform/threads/fiber_switch.h"
#include "platform/threads/logical_thread.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <exception>
#include <map>

namespace kv::threads {
namespace {

namespace context = boost::context;

struct ThreadRecord {
    explicit ThreadRecord(int number) : thread(number) {}

    LogicalThread thread;
    context::fiber suspended;  // the thread while it is not running; empty once it has ended
    context::fiber resumer;    // whoever resumed it last: where it goes when it waits or ends
    ExceptionState exceptions; // its own exceptions in flight while it is not running
    bool waiting = false;      // suspended in waitUntil (not merely resuming another thread)
    StackSpan stack;           // its own stack
    StackSpan resumerStack;    // the stack of whoever resumed it last
    void* fakeStack = nullptr; // the sanitizer's bookkeeping while it is switched out
};

// Allocates a guarded stack and notes where it lies, for the switches.
class NotedStack {
public:
    // noted is written once, when the fiber takes its stack.
    NotedStack(std::size_t bytes, StackSpan& noted) : stacks_(bytes), noted_(&noted) {}

    context::stack_context allocate() {
        context::stack_context stack = stacks_.allocate();
        *noted_ = {static_cast<const char*>(stack.sp) - stack.size, stack.size};
        return stack;
    }
    void deallocate(context::stack_context& stack) noexcept { stacks_.deallocate(stack); }

private:
    context::protected_fixedsize_stack stacks_;
    StackSpan* noted_;  // not owned: the thread's record
};

class Scheduler {
public:
    // Lives as long as the process and is never destroyed: threads still
    // waiting when the process exits are abandoned, not unwound, since
    // unwinding them would run their code after Qt has gone.
    static Scheduler& instance() {
        static Scheduler* const scheduler = new Scheduler;
        return *scheduler;
    }

    LogicalThread& current() { return running_ ? running_->thread : native_; }

    LogicalThread* find(int number) {
        if (number == 0) return &native_;
        auto it = threads_.find(number);
        return it == threads_.end() ? nullptr : &it->second->thread;
    }

    std::vector<int> live() const {
        std::vector<int> numbers;
        for (const auto& entry : threads_) numbers.push_back(entry.first);
        return numbers;
    }

    void setHooks(ThreadHooks hooks) { hooks_ = std::move(hooks); }

    int start(int number, std::function<void()> procedure, std::size_t stackBytes, bool runHooks) {
        auto owned = std::make_unique<ThreadRecord>(number);
        ThreadRecord* record = owned.get();
        record->suspended = context::fiber(
            std::allocator_arg, NotedStack(std::max(stackBytes, kMinimumStackBytes), record->stack),
            [this, record, procedure = std::move(procedure), runHooks](context::fiber&& resumer) mutable {
                record->resumerStack = finishSwitch(nullptr);
                record->resumer = std::move(resumer);
                runThread(record->thread.number(), std::move(procedure), runHooks);
                record->thread.releaseAll();
                startSwitch(nullptr, record->resumerStack);
                return std::move(record->resumer);
            });
        threads_.emplace(number, std::move(owned));
        resume(*record);
        return number;
    }

    int startNumbered(std::function<void()> procedure, std::size_t stackBytes) {
        return start(nextNumber_++, std::move(procedure), stackBytes, true);
    }

    int runMain(std::function<void()> body) {
        if (running_) qFatal("runMainThread was called on a logical thread; call it from main()");
        if (!QCoreApplication::instance()) qFatal("runMainThread needs a QCoreApplication");
        if (threads_.count(kMainThread)) qFatal("runMainThread is already running");
        start(kMainThread, std::move(body), 0, false);
        int exitCode = 0;
        while (!threads_.empty()) {
            loopRunning_ = true;
            exitCode = QCoreApplication::exec();
            loopRunning_ = false;
        }
        return exitCode;
    }

    void waitUntil(const std::function<bool()>& ready) {
        ThreadRecord* self = running_;
        if (!self) qFatal("waitUntil was called outside any logical thread");
        while (!ready()) {
            self->waiting = true;
            startSwitch(&self->fakeStack, self->resumerStack);
            self->resumer = std::move(self->resumer).resume();
            self->resumerStack = finishSwitch(self->fakeStack);
        }
    }

    void waitFor(int milliseconds) {
        if (!running_) qFatal("waitFor was called outside any logical thread");
        const int number = running_->thread.number();
        bool elapsed = false;  // lives on this fiber's stack, which outlasts the timer
        QTimer::singleShot(std::max(0, milliseconds), &dispatcher_, [&elapsed, number] {
            elapsed = true;
            Scheduler::instance().wake(number);
        });
        waitUntil([&elapsed] { return elapsed; });
    }

    void wake(int number) {
        if (std::find(woken_.begin(), woken_.end(), number) == woken_.end()) woken_.push_back(number);
        if (passQueued_) return;
        passQueued_ = true;
        QMetaObject::invokeMethod(&dispatcher_, [this] { resumeWoken(); }, Qt::QueuedConnection);
    }

private:
    static constexpr int kMainThread = 1;

    Scheduler() = default;

    // Runs on the new fiber. Nothing may escape it: an exception must never
    // unwind across the switch back to the resumer.
    void runThread(int number, std::function<void()> procedure, bool runHooks) {
        try {
            if (runHooks && hooks_.onStart) hooks_.onStart();
            procedure();
        } catch (const context::detail::forced_unwind&) {
            throw;
        } catch (const std::exception& error) {
            qCritical("Logical thread %d ended by an exception: %s", number, error.what());
        } catch (...) {
            qCritical("Logical thread %d ended by an exception of unknown type", number);
        }
        procedure = nullptr;  // the procedure's captures die on their own thread
        if (!runHooks || !hooks_.onEnd) return;
        try {
            hooks_.onEnd();
        } catch (const context::detail::forced_unwind&) {
            throw;
        } catch (...) {
            qCritical("Logical thread %d: its end step failed with an exception", number);
        }
    }

    void resume(ThreadRecord& record) {
        ThreadRecord* const previous = running_;
        running_ = &record;
        record.waiting = false;
        const ExceptionState outer = exchangeExceptionState(record.exceptions);
        void* fakeStack = nullptr;
        startSwitch(&fakeStack, record.stack);
        record.suspended = std::move(record.suspended).resume();
        finishSwitch(fakeStack);
        record.exceptions = exchangeExceptionState(outer);
        running_ = previous;
        if (!record.suspended) ended(record.thread.number());
    }

    void ended(int number) {
        threads_.erase(number);
        if (loopRunning_ && threads_.empty()) QCoreApplication::exit(0);
    }

    // Resumes every thread woken since the last pass that is still waiting;
    // wakes that arrive meanwhile queue the next pass.
    void resumeWoken() {
        passQueued_ = false;
        std::vector<int> woken;
        woken.swap(woken_);
        for (int number : woken) {
            auto it = threads_.find(number);
            if (it != threads_.end() && it->second->waiting) resume(*it->second);
        }
    }

    LogicalThread native_{0};
    std::map<int, std::unique_ptr<ThreadRecord>> threads_;  // live threads by number
    ThreadRecord* running_ = nullptr;  // the fiber running now; nullptr in the native context
    std::vector<int> woken_;           // in the order they were woken
    bool passQueued_ = false;
    bool loopRunning_ = false;         // runMainThread's event loop is running
    int nextNumber_ = 2;
    ThreadHooks hooks_;
    QObject dispatcher_;               // receives the queued passes and timers
};

}  // namespace

LogicalThread& currentThread() { return Scheduler::instance().current(); }
LogicalThread* findThread(int number) { return Scheduler::instance().find(number); }
std::vector<int> liveThreads() { return Scheduler::instance().live(); }
void setThreadHooks(ThreadHooks hooks) { Scheduler::instance().setHooks(std::move(hooks)); }

int START(std::function<void()> procedure, std::size_t stackBytes) {
    return Scheduler::instance().startNumbered(std::move(procedure), stackBytes);
}

int runMainThread(std::function<void()> body) { return Scheduler::instance().runMain(std::move(body)); }
void waitUntil(const std::function<bool()>& ready) { Scheduler::instance().waitUntil(ready); }
void waitFor(int milliseconds) { Scheduler::instance().waitFor(milliseconds); }
void wake(int threadNumber) { Scheduler::instance().wake(threadNumber); }

}  // namespace kv::threads
