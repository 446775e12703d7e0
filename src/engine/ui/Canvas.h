#pragma once
// The root of an interface tree. A root canvas covers the screen; with a CanvasScaler it
// lays out a reference resolution scaled to the screen, matching width, height or a blend.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Cloneable<Canvas> {
public:
    int sortingOrder = 0;
    /// Fits the canvas object to the screen (called by the engine each frame for root canvases).
    void FitScreen(Vec2 screenSize);
    [[nodiscard]] float scaleFactor() const { return scaleFactor_; }

protected:
    /// Makes itself known to the engine, which fits the root canvases every frame.
    void Awake() override;

private:
    float scaleFactor_ = 1;
};

/// How a scaler fits its reference resolution to the screen.
enum class ScreenMatchMode {
    /// Scales by the screen's width, its height or a blend (matchWidthOrHeight).
    MatchWidthOrHeight,
    /// The whole reference rectangle stays on screen; the canvas grows along the longer side.
    Expand,
};

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0: match width, 1: match height; blended logarithmically in between.
    float matchWidthOrHeight = 0;
    [[nodiscard]] float ScaleFor(Vec2 screenSize) const;
};

/// Fades and blocks a whole subtree at once.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
