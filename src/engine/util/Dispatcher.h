#pragma once
// Hands work from other threads to the main thread: any thread posts, the main thread runs
// the queued actions once per frame in posting order.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Dispatcher {
public:
    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    /// Safe from any thread. An empty action is accepted and does nothing.
    void Post(std::function<void()> action);
    /// Main thread: runs everything posted so far, in posting order. Actions posted while
    /// these run wait for the next call. If an action throws, the ones after it stay queued.
    void RunPending();
    [[nodiscard]] bool HasPending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
