#pragma once
// Headless frames outrun real time. Before each frame a headless run waits for the answers of
// the requests already sent, so that an answer arrives at the same frame on a fast and on a
// slow machine. The waits of one run share one budget: a server that accepts and never
// answers costs the run a few seconds in all, not a time-out before every frame.

#include <chrono>

namespace engine {
class Engine;
}

namespace app {

class NetworkWait {
public:
    static constexpr std::chrono::milliseconds kRunBudget{5000};

    explicit NetworkWait(std::chrono::milliseconds budget = kRunBudget) : left_(budget) {}

    /// Waits, within what is left of the budget, until every request sent so far is answered.
    void BeforeFrame(engine::Engine& engine);
    [[nodiscard]] std::chrono::milliseconds left() const { return left_; }

private:
    std::chrono::milliseconds left_;
    bool spent_ = false;
};

}  // namespace app
