#pragma once
// Timed routines: C++20 coroutines owned by a host object and resumed once per frame by the
// RoutineScheduler (frame phase 4, after the dispatcher and before the tweens).
//
//   Routine Panel::CloseLater(float seconds) {      // a member function: `this` is the host
//       co_await Wait(seconds);                     // game time, frame by frame
//       co_await Until([this] { return !busy_; });  // checked once per frame
//       HttpResponse answer = co_await WaitFor(engine().http().Get(url));  // or any PolledOperation
//       co_await Blink(3);                          // a nested routine runs to its end first
//       Close();
//   }
//   handle_ = engine().routines().Start(*this, CloseLater(1.5f));
//
// Lifetime rules:
// - A routine runs synchronously until its first suspension when it is started; after that it
//   is resumed by the scheduler, never twice in one frame, and never in the frame in which it
//   was started or suspended.
// - The host is held weakly: once it is destroyed the routine is dropped at the next update
//   without being resumed (its frame and the locals in it are freed).
// - A coroutine keeps its parameters in its frame. Pass values, or Ref<T> for objects that may
//   go away; a reference parameter dangles once its referent is gone.
// - Never write a coroutine as a capturing lambda: the lambda object (and with it every
//   capture) is destroyed as soon as the call returns, while the frame still refers to it.
//   Use a member function of the host, or a free function taking its inputs by value.
// - An exception that leaves a routine ends it and is written to the log as an error; in a
//   nested routine it is thrown again at the awaiting co_await.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/HttpClient.h"

namespace engine {

class Engine;

/// What a suspended routine waits for before the scheduler resumes it.
struct RoutineWait {
    double secondsLeft = 0;           ///< game time still to wait (0: the next frame)
    std::function<bool()> condition;  ///< when set, resumes once it returns true
};

/// The return type of a timed routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        [[nodiscard]] bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle parent;  ///< the routine awaiting this one, if nested
        Handle child;   ///< the nested routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    /// Awaiting a nested routine: it starts at once and the awaiting one goes on after its end.
    struct NestedAwaiter {
        Handle nested;
        [[nodiscard]] bool await_ready() const noexcept { return !nested || nested.done(); }
        std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Empty (moved from, never made) or run to its end.
    [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// --- awaitables --------------------------------------------------------------------------

struct WaitSeconds {
    double seconds = 0;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitCondition {
    std::function<bool()> condition;
    [[nodiscard]] bool await_ready() const { return !condition || condition(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

/// Something answered later that a routine can poll: HttpOperation, or a stand-in in tests.
template <class Operation>
concept PolledOperation = requires(const Operation& operation) {
    { operation.done() } -> std::convertible_to<bool>;
    operation.response();
};

template <PolledOperation Operation>
struct WaitOperation {
    using Response = std::remove_cvref_t<decltype(std::declval<const Operation&>().response())>;

    std::shared_ptr<Operation> operation;
    [[nodiscard]] bool await_ready() const { return !operation || operation->done(); }
    void await_suspend(Routine::Handle routine) const {
        routine.promise().wait = RoutineWait{0, [op = operation] { return static_cast<bool>(op->done()); }};
    }
    /// A copy of the answer (the operation may go away with the co_await expression). With no
    /// operation, an empty answer that names the missing request as its error.
    [[nodiscard]] Response await_resume() const {
        if (operation) {
            return operation->response();
        }
        Response missing{};
        if constexpr (requires { missing.error = std::string(); }) {
            missing.error = "no request to wait for";
        }
        return missing;
    }
};

/// Waits this many seconds of game time (frame deltas add up; 0 or less: the next frame).
[[nodiscard]] inline WaitSeconds Wait(float seconds) {
    return WaitSeconds{seconds > 0 ? seconds : 0.0};
}
/// Waits for the next frame.
[[nodiscard]] inline WaitSeconds NextFrame() {
    return WaitSeconds{0};
}
/// Goes on once the condition holds; checked at once, then once per frame.
[[nodiscard]] inline WaitCondition Until(std::function<bool()> condition) {
    return WaitCondition{std::move(condition)};
}

/// Calls `call` after this many seconds of game time: the game's one form of a delayed call.
/// Started on its host (routines().Start(*this, CallAfter(0.5f, [this] { ... }))), it is
/// dropped with the host, so `call` may capture it.
[[nodiscard]] Routine CallAfter(float seconds, std::function<void()> call);
/// Goes on once the request is answered and yields the answer (at once when it already is).
template <PolledOperation Operation>
[[nodiscard]] WaitOperation<Operation> WaitFor(std::shared_ptr<Operation> operation) {
    return WaitOperation<Operation>{std::move(operation)};
}

// --- scheduler ---------------------------------------------------------------------------

/// Names a started routine; stays valid (and reads as not running) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine until its first suspension and keeps it for the next updates while
    /// the host lives. An empty or already started routine is refused (logged, empty handle).
    RoutineHandle Start(const Object& host, Routine routine);
    /// Ends a routine without resuming it again; unknown or finished handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const Object& host);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] int RunningCount() const;

    /// Frame phase 4: drops routines of destroyed hosts, resumes those whose wait is over.
    void Update();

private:
    struct Entry {
        std::uint64_t id = 0;
        ObjectId hostId = 0;
        std::weak_ptr<const void> hostLife;
        Routine routine;
        long long resumeFrom = 0;  // first frame in which it may be resumed again
        bool stopped = false;
    };

    [[nodiscard]] Entry* FindEntry(std::uint64_t id);
    [[nodiscard]] const Entry* FindEntry(std::uint64_t id) const;
    /// Whether the entry's routine has ended; an exception that ended it is logged.
    bool Finished(Entry& entry);
    /// Frees the frames of stopped routines (not while a routine is running).
    void Collect();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<Entry> startedDuringUpdate_;
    std::uint64_t nextId_ = 1;
    bool updating_ = false;
    int busy_ = 0;  // > 0 while routine code runs or frames are freed: stopping only marks
};

}  // namespace engine
