#pragma once
// Logical threads: each window procedure that the program starts "on a thread
// of its own" runs on a fiber of its own, all on the one GUI thread. A fiber
// switches only where it waits, so no two logical threads ever interleave
// inside one read or write of a program-wide variable.
//
// Ownership: the scheduler owns every LogicalThread; a reference stays valid
// until that thread has ended. Lengths are in bytes.
#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace kv::threads {

// Per-thread objects hang off their logical thread, one instance of each type.
class LogicalThread {
public:
    explicit LogicalThread(int number) : number_(number) {}
    ~LogicalThread();
    LogicalThread(const LogicalThread&) = delete;
    LogicalThread& operator=(const LogicalThread&) = delete;

    // 1 for the process's main thread, 2, 3, ... for started ones; 0 for the
    // native context outside any fiber (plain unit tests run there).
    int number() const { return number_; }

    // Creates this thread's instance of T; it must not exist yet.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        auto holder = std::make_unique<Holder<T>>(std::forward<Args>(args)...);
        T& ref = holder->value;
        slots_.push_back({std::type_index(typeid(T)), std::move(holder)});
        return ref;
    }
    // This thread's instance of T, or nullptr.
    template <class T>
    T* find() {
        for (auto& s : slots_)
            if (s.type == std::type_index(typeid(T))) return &static_cast<Holder<T>*>(s.holder.get())->value;
        return nullptr;
    }
    // This thread's instance of T; it must exist.
    template <class T>
    T& slot() {
        T* p = find<T>();
        if (!p) missingSlot(typeid(T).name());
        return *p;
    }
    // Destroys this thread's instance of T now (no-op if there is none). The
    // slot leaves the list before T's destructor runs, so that destructor may
    // still look up the thread's other objects.
    template <class T>
    void release() {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it->type == std::type_index(typeid(T))) {
                std::unique_ptr<HolderBase> dying = std::move(it->holder);
                slots_.erase(it);
                return;
            }
    }
    // Destroys every remaining per-thread object, newest first; while one is
    // destroyed, the older ones are still there to be found.
    void releaseAll();

private:
    struct HolderBase { virtual ~HolderBase() = default; };
    template <class T>
    struct Holder : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    struct Slot { std::type_index type; std::unique_ptr<HolderBase> holder; };
    [[noreturn]] static void missingSlot(const char* typeName);

    int number_;
    std::vector<Slot> slots_;
};

// The logical thread that runs now (the native context's object outside fibers).
LogicalThread& currentThread();
// The live logical thread with this number, or nullptr; 0 gives the native
// context's object.
LogicalThread* findThread(int number);
// Numbers of all live logical threads (the native context not included).
std::vector<int> liveThreads();

// Steps that run on every started thread: onStart before its procedure,
// onEnd after it returns (both on the new thread itself). Set once by the program.
struct ThreadHooks {
    std::function<void()> onStart;
    std::function<void()> onEnd;
};
void setThreadHooks(ThreadHooks hooks);

// The smallest stack a fiber gets; a smaller request is raised to it, since
// Qt code running on a fiber needs far more than the program's own sizes.
inline constexpr std::size_t kMinimumStackBytes = 1024 * 1024;

// Starts procedure on a new logical thread whose stack is at least stackBytes
// (0 = the default); runs it at once until it first waits, then returns the
// new thread's number to the starter, which goes on. On the new thread run, in
// order: the hooks' onStart, procedure, the hooks' onEnd, releaseAll(). An
// exception that escapes onStart or procedure is logged and ends the thread
// as if procedure had returned. Numbers are never reused within a process.
// Stacks have a guard page below them: an overflow stops the process rather
// than corrupting memory.
int START(std::function<void()> procedure, std::size_t stackBytes);

// Runs body as logical thread 1 and Qt's event loop until body has returned
// and every other logical thread has ended. Call from main() with a
// Q(Core)Application alive. No hooks run automatically for thread 1: the
// program's start and end steps are part of body; its per-thread objects are
// released when body returns. A quit of the event loop while threads still
// live (the last window closed) only restarts the loop. Returns the event
// loop's exit code.
int runMainThread(std::function<void()> body);

// Suspends the running logical thread, yielding to the Qt event loop, until
// ready() holds. ready() is tested now, and again each time the thread is
// woken. Must be called on a fiber, never in the native context.
//
// A waiting thread gives control back to whoever resumed it last: its starter
// during START, else the scheduler in Qt's event loop. Never run a nested Qt
// event loop on a fiber (QDialog::exec, QMessageBox::exec, QEventLoop,
// processEvents): it blocks that thread and every thread that resumed it
// until it returns. Open dialogs with open() and wait here instead.
void waitUntil(const std::function<bool()>& ready);

// Waits at least milliseconds (0: just once round the event loop), letting Qt
// events and the other logical threads run meanwhile. Must be called on a fiber.
void waitFor(int milliseconds);

// Asks for the thread's wait condition to be tested again. Safe from
// anywhere (a Qt event handler, another fiber, the thread itself); the test
// runs later from the Qt event loop, never inside the caller. A thread that
// has ended is ignored. Like everything here, GUI thread only.
void wake(int threadNumber);

}  // namespace kv::threads
