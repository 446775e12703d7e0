#include "redpacket/RedHit.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace redpacket {

void RedHit::Reset() {
    m_Angle = 0;
    m_Count = 0;
    m_Timer = 0;
    step_ = std::fabs(m_ChangeValue);
    gameObject().transform.localEulerAngles = {};
}

void RedHit::Play() {
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(gameObject());
    gameObject().transform.localScale = engine::Vec3::One();
    Reset();
    m_Play = true;
    m_PlayState = false;
    tweens.ScaleLocal(gameObject(), kPulseScale, kPulseSeconds)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void RedHit::Stop() {
    Reset();
    m_Play = false;
    m_PlayState = false;
    // The pulse goes too (it is registered on this object), and the button is left at rest.
    engine().tweens().Kill(gameObject());
    gameObject().transform.localScale = engine::Vec3::One();
}

void RedHit::Update() {
    if (!m_Play) {
        return;
    }
    if (!m_PlayState) {
        m_Timer += engine().time().deltaTime;
        if (m_Timer >= m_WaitingTime) {
            m_Timer = 0;
            m_PlayState = true;
        }
        return;
    }
    const float change = std::fabs(m_ChangeValue);
    if (m_Angle >= m_MaxAnagel) {
        step_ = -change;
        ++m_Count;
    } else if (m_Angle <= m_MinAngle) {
        step_ = change;
        ++m_Count;
    }
    m_Angle += step_;
    if (m_Count >= 2 * m_Times && -std::fabs(step_) < m_Angle && m_Angle < std::fabs(step_)) {
        m_PlayState = false;
        m_Count = 0;
        m_Timer = 0;
    }
    gameObject().transform.localEulerAngles = {0, 0, m_Angle};
}

}  // namespace redpacket
