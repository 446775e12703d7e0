#pragma once
// How long the game waits before it asks the cash server again by itself after a request that
// failed: one that brought no answer (no connection, a time-out, an error status, an empty body)
// or an answer that cannot be read. The first pause is 5 s, each failure after a pause doubles
// it up to a minute, and a readable answer ends it. Failures that come while a pause runs belong
// to the same attempt (a login and the request behind it) and do not lengthen it. Times are the
// engine's wall-clock milliseconds, so the pauses are game time.

#include <cstdint>

namespace redpacket {

class RequestBackoff {
public:
    static constexpr std::int64_t kFirstPauseMs = 5'000;
    static constexpr std::int64_t kLongestPauseMs = 60'000;

    /// Whether the game may ask by itself now.
    [[nodiscard]] bool Allows(std::int64_t now) const { return pauseMs_ == 0 || now >= resumeAt_; }
    void Failed(std::int64_t now);
    void Succeeded() { pauseMs_ = 0; }
    /// The pause in force; 0 when the last answer was readable.
    [[nodiscard]] std::int64_t pauseMs() const { return pauseMs_; }

private:
    std::int64_t pauseMs_ = 0;
    std::int64_t resumeAt_ = 0;
};

}  // namespace redpacket
