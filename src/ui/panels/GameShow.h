#pragma once
// Base of every panel: opens and closes with a data-driven set of element animations
// (slides, fades, scales) and runs a continuation when the animation has ended.
//
// The panel's clock is one tween of the root's local position back to its resting place,
// lasting as long as the longest element animation. Requests that arrive while animating:
// an open while opening and a close while closing are dropped (with their continuation);
// the opposite request takes effect at once, beside the running tweens. While it opens or
// closes the panel takes no clicks (its controls rest; touches stop at it).

#include <functional>
#include <vector>

#include "core/skin/SkinType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace ui {

/// A sliding element: local position when shown (start) and when hidden (end).
struct ShowMoveObject {
    engine::Ref<engine::GameObject> m_Object;
    engine::Vec3 m_StartValue{};
    engine::Vec3 m_EndValue{};
    float m_Time = 0;
    float m_Delay = 0;
};

/// A fading element: an image takes the whole colour, a text only its alpha.
struct ShowAphlaObject {
    engine::Ref<engine::GameObject> m_Object;
    engine::Color m_StartColor = engine::Color::White();
    engine::Color m_EndColor = engine::Color::White();
    float m_Time = 0;
    float m_Delay = 0;
};

/// A growing or shrinking element: local scale when shown (start) and when hidden (end).
struct ShowScaleObject {
    engine::Ref<engine::GameObject> m_Object;
    engine::Vec3 m_StartScale{};
    engine::Vec3 m_EndScale{};
    float m_Time = 0;
    float m_Delay = 0;
};

class GameShow : public engine::Cloneable<GameShow> {
public:
    float m_Dealy = 0;
    engine::Vec3 m_Position{};
    std::vector<ShowMoveObject> m_ShowList;
    std::vector<ShowAphlaObject> m_ShowAphlaList;
    std::vector<ShowScaleObject> m_ShowScaleList;
    std::function<void()> m_FadeInCallBack;
    std::function<void()> m_FadeOutCallBack;
    engine::Ease m_inEase = engine::Ease::OutQuad;
    engine::Ease m_outEase = engine::Ease::InQuad;

    /// An open or close animation is running.
    [[nodiscard]] bool Tweener() const { return tweener_; }
    /// Open: true from the start of an open until the start of a close.
    [[nodiscard]] bool UIState() const { return uiState_; }

    /// Closed at once, without animation.
    virtual void Init();
    /// Every element to its shown value.
    virtual void In();
    /// Every element to its hidden value.
    virtual void Out();
    virtual void FadeIn(std::function<void()> callBack);
    virtual void FadeOut(std::function<void()> callBack);
    virtual void Show();
    virtual void Hide();
    /// Refresh, then the open animation after `dealy` seconds.
    virtual void Open(std::function<void()> callBack, float dealy);
    virtual void Close(std::function<void()> callBack, float dealy);
    /// Fills the panel's texts; nothing in the base.
    virtual void Refresh() {}
    /// A skin was bought: an open panel refreshes.
    virtual void UnlockSkin(core::SkinType type);

protected:
    void Awake() override;

private:
    /// Starts the clock over `duration`; `onEnd` runs when it completes.
    void StartClock(float duration, std::function<void()> onEnd);
    /// Marks the animation running or not; the panel's controls take clicks only when not.
    void SetTweener(bool running);

    bool tweener_ = false;
    bool uiState_ = false;
};

}  // namespace ui
