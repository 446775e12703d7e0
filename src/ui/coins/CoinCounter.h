#pragma once
// The pace of a coin count-up: one step at once, then one every 1/pace seconds of game time,
// as many per frame as are due (so 25 coins take one second whatever the frame rate). A step
// returns false when the count has reached its end.

#include <functional>

namespace ui {

class CoinCounter {
public:
    /// Restarts the count. A pace of 0 or less runs every step at once (nothing to divide by).
    void Start(int pace, std::function<bool()> step);
    void Stop() { running_ = false; }
    /// Runs the steps that are due after another `deltaTime` seconds.
    void Tick(float deltaTime);
    [[nodiscard]] bool running() const { return running_; }

private:
    std::function<bool()> step_;
    double interval_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};

}  // namespace ui
