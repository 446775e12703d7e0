#pragma once
// The part of the window the portrait game is drawn in: the whole window on a phone-shaped or
// taller one (the screens grow along its height), the centred strip of the game's 1080 × 1920
// shape on a wider one. Adverts the game places in pixels (the banner) are placed in it, so on a
// wide window they cover the game's own strip of the screen and no control beside it, and at
// every shape the banner sits on the bottom edge.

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

/// The banner's share of the game's width, and its shape (width : height).
inline constexpr float kBannerWidthShare = 0.85f;
inline constexpr int kBannerShapeWidth = 320;
inline constexpr int kBannerShapeHeight = 50;
/// The banner's height in the interface's units (a 1080-wide game): what a screen keeps clear of
/// along its bottom edge.
inline constexpr float kBannerHeightUnits = 1080 * kBannerWidthShare * kBannerShapeHeight / kBannerShapeWidth;

[[nodiscard]] inline PixelArea GameView(engine::Vec2 screen) {
    constexpr float kAspect = 1080.f / 1920.f;  // width over height
    const float width = std::min(screen.x, screen.y * kAspect);
    return {(screen.x - width) / 2, 0, width, screen.y};
}

}  // namespace ads
