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
    /// Draws as a circle (spinner dots, particles) instead of a rectangle when no sprite is set.
    bool round = false;
};

}  // namespace engine
