#pragma once
// The tutorial overlay of a first game: a hand over the play area whose scale pulses, and a
// highlight shown during the larger half of the pulse.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace core {

class Course : public engine::Cloneable<Course> {
public:
    /// The hand picture and the highlight; either may be unset.
    engine::Ref<engine::GameObject> m_Finger;
    engine::Ref<engine::GameObject> m_Margin;
    bool m_Play = false;
    /// Bounds of the hand's scale and the step per frame (scene settings).
    float m_MinValue = 1;
    float m_MaxValue = 1;
    float m_ChangeValue = 1;
    float m_Value = 1;

    /// Stop, then Hide.
    void Init();
    /// Shows the highlight and the overlay.
    void Show();
    void Hide();
    void Play() { m_Play = true; }
    /// Ends the pulse and hides the highlight.
    void Stop();

protected:
    void Update() override;

private:
    bool growing_ = true;
};

}  // namespace core
