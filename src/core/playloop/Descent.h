#pragma once
// How far the board has come down and when it has reached the bottom: the descent of one
// frame, the board root following it, the push-backs of shots and merges, and the bottom
// check. Plain arithmetic, apart from the scene, so that its limits can be tested alone.

#include <algorithm>
#include <cmath>

#include "core/board/BoardGeometry.h"
#include "engine/core/Math.h"

namespace core {

/// Share of the way the board root closes on its target each frame.
inline constexpr float kDescentFollow = 0.3f;
inline constexpr float kDescentScale = 6.f;

/// The descent after one frame at `speed` for `deltaTime` seconds; a step that is not a
/// number (a broken speed or clock) leaves it where it was.
[[nodiscard]] inline float Descend(float downValue, float speed, float deltaTime) {
    const float step = speed * deltaTime * kDescentScale;
    return std::isfinite(step) ? downValue + step : downValue;
}

/// Where the board root stands one frame later, closing on the whole part of the descent.
[[nodiscard]] inline engine::Vec3 FollowDescent(engine::Vec3 at, float downValue) {
    const engine::Vec3 target{0, -std::floor(downValue), 0};
    return at + (target - at) * kDescentFollow;
}

/// The descent after a push-back, never above the top.
[[nodiscard]] inline float PushBack(float downValue, float by) {
    return std::max(downValue - by, 0.f);
}

/// The longest column, `rows` bricks below a root at `rootY`, has reached the launch line
/// (a root that is not a number has too: such a board cannot be played on).
[[nodiscard]] inline bool ReachedBottom(float rootY, int rows) {
    return !(rootY - static_cast<float>(rows) * kCellPitch > kLaunchLineY);
}

}  // namespace core
