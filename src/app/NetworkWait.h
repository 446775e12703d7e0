#pragma once
// Headless frames outrun real time. Before each frame a headless run waits for the answers of
// the requests already sent, and answers that come while a frame runs are held until the next
// wait, so that an answer arrives at the same frame on a fast and on a slow machine. The waits of one run
// share one budget: a server that accepts and never answers costs the run a few seconds in all, not a
// time-out before every frame. Only what a wait takes beyond a prompt answer is charged to it, so that a busy
// machine, on which each of a run's thousands of refused connections takes a few milliseconds, does not use
// it up and change at which frames the answers come.

#include <chrono>

namespace engine {
class Engine;
}

namespace app {

class NetworkWait {
public:
    static constexpr std::chrono::milliseconds kRunBudget{5000};
    /// A wait that ends within this is a prompt answer and costs the budget nothing.
    static constexpr std::chrono::milliseconds kPromptAnswer{20};

    explicit NetworkWait(std::chrono::milliseconds budget = kRunBudget) : left_(budget) {}

    /// Waits, within what is left of the budget, until every request sent so far is answered.
    void BeforeFrame(engine::Engine& engine);
    [[nodiscard]] std::chrono::milliseconds left() const { return left_; }

private:
    std::chrono::milliseconds left_;
    bool spent_ = false;
};

}  // namespace app
