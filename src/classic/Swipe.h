#pragma once
// Recognising a swipe from a finger's travel: long enough, fast enough, soon enough.

#include <optional>

#include "classic/Board.h"
#include "engine/core/Math.h"

namespace classic {

struct SwipeLimits {
    float minSwipeDist = 20;    ///< pixels
    float minSwipSpeed = 90;    ///< pixels per second
    float maxSwipeTime = 1.5f;  ///< seconds
};

/// Horizontal when |dx| > |dy|, otherwise vertical (so an exact diagonal is vertical); screen y grows
/// upwards.
[[nodiscard]] MoveDirection DirectionOf(engine::Vec2 displacement);

/// The move a finger asks for after travelling `displacement` in `seconds`, or none.
/// Speed is compared as distance > speed × time, so a zero time never divides.
[[nodiscard]] std::optional<MoveDirection> RecognizeSwipe(engine::Vec2 displacement, float seconds,
                                                          const SwipeLimits& limits);

}  // namespace classic
