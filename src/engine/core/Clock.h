#pragma once
// The one clock of the game: seconds for the frame loop and wall-clock milliseconds
// since 1970. The Engine reads it and hands it on (Engine::clock, NowMillis); tests inject a
// ManualClock and jump ahead. Readings may come from any thread (the error reporter stamps
// errors logged on worker threads); only the main thread moves a manual clock.

#include <atomic>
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
    [[nodiscard]] double Seconds() const override { return seconds_.load(); }
    [[nodiscard]] std::int64_t WallMillis() const override {
        return wallStart_ + static_cast<std::int64_t>(seconds_.load() * 1000.0) + wallOffset_.load();
    }
    void Step(double seconds) override { seconds_.store(seconds_.load() + seconds); }
    /// Moves the wall clock only (a long pause, or a changed system time).
    void AdvanceWall(std::int64_t millis) { wallOffset_ += millis; }

private:
    std::atomic<double> seconds_ = 0;
    const std::int64_t wallStart_;
    std::atomic<std::int64_t> wallOffset_ = 0;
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
