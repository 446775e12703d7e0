/*
 * Turns a finger's travel into a move, or none when a limit is missed.
 */
#include "classic/Swipe.h"

#include <cmath>

namespace classic {

MoveDirection DirectionOf(engine::Vec2 d) {
    if (std::fabs(d.x) > std::fabs(d.y)) {
        return d.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    }
    return d.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

std::optional<MoveDirection> RecognizeSwipe(engine::Vec2 displacement, float seconds,
                                            const SwipeLimits& limits) {
    const float distance = displacement.Length();
    // With the default limits, 100 pixels in 0.5 s pass (100 > 45), but in 1.2 s they fail (100 <
    // 108).
    if (seconds < limits.maxSwipeTime && distance > limits.minSwipeDist &&
        distance > limits.minSwipSpeed * seconds) {
        return DirectionOf(displacement);
    }
    return std::nullopt;
}

}  // namespace classic
