#include "ui/coins/CoinCounter.h"

#include <utility>

namespace ui {

void CoinCounter::Start(int pace, std::function<bool()> step) {
    step_ = std::move(step);
    elapsed_ = 0;
    running_ = step_ && step_();
    if (pace <= 0) {
        while (running_) {
            running_ = step_();
        }
        return;
    }
    interval_ = 1.0 / pace;
}

void CoinCounter::Tick(float deltaTime) {
    if (!running_) {
        return;
    }
    elapsed_ += deltaTime;
    // A tiny tolerance keeps float frame steps from pushing a due step into the next frame.
    while (running_ && elapsed_ + 1e-6 >= interval_) {
        elapsed_ -= interval_;
        running_ = step_();
    }
}

}  // namespace ui
