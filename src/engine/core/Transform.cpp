/*
 * Converts points between an object's local space and the world: Apply scales, rotates, then
 * shifts, and Inverse undoes these steps in reverse order.
 */
#include "engine/core/Transform.h"

#include <numbers>

namespace engine {

namespace {
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) {
        return v;  // most objects are upright: no sine and cosine for them
    }
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Vec2 WorldPlacement::Apply(Vec2 local) const {
    return origin + Rotate({local.x * scale.x, local.y * scale.y}, rotationDegrees);
}

// An axis with scale 0 has no inverse and yields 0 instead of a division by zero.
Vec2 WorldPlacement::Inverse(Vec2 world) const {
    const Vec2 unrotated = Rotate(world - origin, -rotationDegrees);
    return {scale.x == 0 ? 0 : unrotated.x / scale.x, scale.y == 0 ? 0 : unrotated.y / scale.y};
}

}  // namespace engine
