#pragma once
// The banner that announces a new speed level in hard mode. The resolution pass prepares it
// (SetLevelUpContent); it shows at once when no milestone panel can interrupt any more,
// otherwise the next time the player starts shooting from the start prompt (LevelUpTween).
//
// The play controller holds one and forwards its SetLevelUpContent / LevelUpTween to it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace core {

class TextTweener;

class LevelUpBanner : public engine::Cloneable<LevelUpBanner> {
public:
    static constexpr float kPulseSeconds = 2.f;
    static constexpr float kFadeDelay = 2.f;
    static constexpr float kFadeSeconds = 2.f;

    engine::Ref<engine::Text> m_LevelUpText;
    engine::Ref<engine::Image> m_levelBg;
    engine::Ref<TextTweener> m_LevelUpTweenr;
    bool m_isOpenLevelUpTip = false;

    /// Text "SPEEDLEVELUPTIP2" when a level was skipped, else "SPEEDLEVELUPTIP".
    void SetLevelUpContent(bool Leapfrogto);
    /// Shows a prepared banner (hard mode only): text pulse 2 s, then a 2 s fade, then hidden.
    void LevelUpTween();
    /// Drops a pending banner (a new game).
    void Clear() { m_isOpenLevelUpTip = false; }
};

}  // namespace core
