#pragma once
// The one clock of the game: seconds for the frame loop and wall-clock milliseconds
// since 1970. Only the Engine reads it; tests inject a ManualClock and jump ahead.

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Monotonic seconds.
    [[nodiscard]] virtual double Seconds() const = 0;
    /// Milliseconds since 1970-01-01 UTC.
    [[nodiscard]] virtual std::int64_t WallMillis() const = 0;
    /// Called by the engine after each fixed frame step; a manual clock moves on by it.
    virtual void Step(double /*seconds*/) {}
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] double Seconds() const override;
    [[nodiscard]] std::int64_t WallMillis() const override;
};

/// Moves only when told: by each frame step, or by Advance for a jump ahead.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startWallMillis = 1'767'225'600'000)  // 2026-01-01 UTC
        : wallStart_(startWallMillis) {}
    [[nodiscard]] double Seconds() const override { return seconds_; }
    [[nodiscard]] std::int64_t WallMillis() const override {
        return wallStart_ + static_cast<std::int64_t>(seconds_ * 1000.0) + wallOffset_;
    }
    void Step(double seconds) override { seconds_ += seconds; }
    /// Moves the wall clock only (a long pause, or a changed system time).
    void AdvanceWall(std::int64_t millis) { wallOffset_ += millis; }

private:
    double seconds_ = 0;
    std::int64_t wallStart_;
    std::int64_t wallOffset_ = 0;
};

/// Frame timing as the game reads it.
struct Time {
    static constexpr int kFramesPerSecond = 30;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

    float deltaTime = 0;  ///< seconds of the current frame step
    double time = 0;      ///< game seconds since start
    long long frameCount = 0;
};

}  // namespace engine
