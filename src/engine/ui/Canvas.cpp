/*
 * Scales a canvas to the screen and sizes it in unscaled units, so that size times scale covers
 * the screen exactly.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // The fallback keeps the divisions and logarithms defined, and FitScreen divides by the
    // result.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1;
    }
    if (screenMatchMode == ScreenMatchMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // At twice the reference width and the same height the logs are 1 and 0; a blend of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void Canvas::Awake() {
    engine().RegisterCanvas(*this);
}

void Canvas::FitScreen(Vec2 screen) {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler != nullptr ? scaler->ScaleFor(screen) : 1.0f;
    Transform& t = gameObject().transform;
    t.anchorMin = t.anchorMax = t.pivot = {0.5f, 0.5f};
    t.localPosition = {screen.x * 0.5f, screen.y * 0.5f, 0};
    t.localEulerAngles = {};
    t.localScale = {scaleFactor_, scaleFactor_, 1};
    t.sizeDelta = {screen.x / scaleFactor_, screen.y / scaleFactor_};
}

}  // namespace engine
