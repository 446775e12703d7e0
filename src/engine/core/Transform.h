#pragma once
// Placement of a scene object relative to its parent (interface-rectangle style).
//
// The object's origin sits at the parent's anchor point plus localPosition; its rectangle
// spans sizeDelta (plus the parent's size times the anchor spread) around the origin as
// the pivot says. Rotation is about the view axis (localEulerAngles.z, degrees).

#include "engine/core/Math.h"

namespace engine {

struct Transform {
    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale = Vec3::One();
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    /// Size of the rectangle inside a parent of the given size.
    [[nodiscard]] Vec2 RectSize(Vec2 parentSize) const {
        return {sizeDelta.x + parentSize.x * (anchorMax.x - anchorMin.x),
                sizeDelta.y + parentSize.y * (anchorMax.y - anchorMin.y)};
    }
    /// Offset of the anchor point from the parent's origin (parent pivot taken as given).
    [[nodiscard]] Vec2 AnchorOffset(Vec2 parentSize, Vec2 parentPivot) const {
        const float ax = (anchorMin.x + anchorMax.x) * 0.5f;
        const float ay = (anchorMin.y + anchorMax.y) * 0.5f;
        return {(ax - parentPivot.x) * parentSize.x, (ay - parentPivot.y) * parentSize.y};
    }
    /// Stretches the rectangle over the whole parent.
    void StretchToParent() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        localPosition = {};
    }
};

/// A 2D affine placement in world space (screen pixels, origin bottom-left, y up).
struct WorldPlacement {
    Vec2 origin{};
    float rotationDegrees = 0;
    Vec2 scale{1, 1};

    [[nodiscard]] Vec2 Apply(Vec2 local) const;
    [[nodiscard]] Vec2 Inverse(Vec2 world) const;
};

}  // namespace engine
