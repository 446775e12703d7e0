#pragma once
// A picture on the interface: a sprite (resource path such as "UI/NOTEBOOK/blockBg",
// empty for a plain rectangle) tinted by a colour, optionally filled partially.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class Image : public Cloneable<Image> {
public:
    std::string sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    /// Partial fill (progress bars, star fills): fraction 0..1 shown when filled is set.
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    /// Keeps the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;
    /// Covers the whole rectangle keeping the sprite's aspect ratio, cropping what lies beyond
    /// it (a background on a window of any shape).
    bool cover = false;
    /// Where the crop of a cover is taken: the point of the sprite (fractions of its width and
    /// height from its top left) kept as near the middle of the rectangle as the sprite allows.
    Vec2 coverFocus{0.5f, 0.5f};
    /// Draws as a circle (spinner dots, particles) instead of a rectangle when no sprite is set.
    bool round = false;
};

}  // namespace engine
