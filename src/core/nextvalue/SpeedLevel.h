#pragma once
// Speed levels: in hard mode the board falls faster once the largest brick reaches 2048
// (× 1.2), 4096 (× 1.5) and 8192 (× 1.8); levels only rise within a game.

#include <optional>

namespace core {

struct SpeedLevelUp {
    float speed = 0;          ///< the new descent speed
    bool leapfrogto = false;  ///< a level was skipped on the way
};

/// 1.8, 1.5, 1.2 or 1.0 for the largest value num.
[[nodiscard]] float SpeedFactor(int num);
/// Equal within a small relative tolerance.
[[nodiscard]] bool ApproximatelyEqual(float a, float b);
/// The level reached by a board whose largest value is num, or none when the target speed
/// is not above the current one.
[[nodiscard]] std::optional<SpeedLevelUp> NextSpeedLevel(int num, float downSpeed, float downSpeedDef);

}  // namespace core
