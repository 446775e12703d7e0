#pragma once
// The part of the window the portrait game is drawn in: the largest rectangle of the game's
// 1080 × 1920 shape centred in the window (the whole window on a phone-shaped one). Adverts the
// game places in pixels (the banner) are placed in it, so on a wide window they cover the game's
// own strip of the screen and no control beside it.

#include <algorithm>

#include "engine/core/Math.h"

namespace ads {

/// A rectangle in pixels, from the window's top-left corner.
struct PixelArea {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

[[nodiscard]] inline PixelArea GameView(engine::Vec2 screen) {
    constexpr float kAspect = 1080.f / 1920.f;  // width over height
    const float width = std::min(screen.x, screen.y * kAspect);
    const float height = std::min(screen.y, screen.x / kAspect);
    return {(screen.x - width) / 2, (screen.y - height) / 2, width, height};
}

}  // namespace ads
