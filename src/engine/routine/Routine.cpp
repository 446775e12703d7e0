/*
 * Runs nested coroutines as a chain of parent and child links: awaiting a routine starts it at
 * once, its end resumes the parent, and a timed or conditional wait is left in the awaiting
 * routine's promise.
 */
#include "engine/routine/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    // A nested routine hands control straight back to the one awaiting it.
    if (Handle parent = finished.promise().parent) {
        // Unlinked before the parent runs on, so its promise no longer names a finished routine.
        parent.promise().child = {};
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle awaiting) noexcept {
    nested.promise().parent = awaiting;
    awaiting.promise().child = nested;
    return nested;  // its first step runs now, as a started routine's does
}

// Runs as the parent resumes, so the nested routine's error surfaces at the parent's co_await.
void Routine::NestedAwaiter::await_resume() const {
    if (nested && nested.promise().error) {
        std::rethrow_exception(nested.promise().error);
    }
}

void WaitSeconds::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().wait = RoutineWait{seconds, {}};
}

void WaitCondition::await_suspend(Routine::Handle routine) {
    routine.promise().wait = RoutineWait{0, condition};
}

// Taking call by value keeps it in the coroutine frame, alive across the wait.
Routine CallAfter(float seconds, std::function<void()> call) {
    co_await Wait(seconds);
    call();
}

}  // namespace engine
