#pragma once
// Pulses the scale of one object between two bounds, for a time or without end, after an
// optional delay (the level-up banner text and the start prompt).
//
// The pulse values are scene settings; the game's own are in "Json/Shooter/Pulses"
// (LoadPulse), one entry per pulsing text.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace core {

class TextTweener : public engine::Cloneable<TextTweener> {
public:
    /// The object whose scale pulses (this component's own object when unset).
    engine::Ref<engine::GameObject> m_Object;
    bool m_Play = false;
    float m_MinValue = 1;
    float m_MaxValue = 1;
    float m_ChangeValue = 1;
    float m_Value = 1;
    /// Seconds to play; -1 = without end.
    float m_Time = -1;
    float m_Delay = 0;
    float m_Timer = 0;
    float m_DelayTimer = 0;
    /// The pulse is active this frame.
    bool m_PlayState = false;

    void Show(float time, float delay);
    void Play() { m_Play = true; }
    void Stop() { m_Play = false; }
    void Hide();
    void Init();

    /// Takes m_MinValue, m_MaxValue and m_ChangeValue from the entry `name` of
    /// "Json/Shooter/Pulses"; false (logged, values kept) when there is none.
    bool LoadPulse(std::string_view name);

protected:
    void Update() override;

private:
    [[nodiscard]] engine::GameObject& Target() const;
};

}  // namespace core
