#pragma once
// A wiggle that draws the eye to a button: while it plays, the object pulses between scale 1
// and 1.2, and every m_WaitingTime seconds it swings between m_MinAngle and m_MaxAnagel,
// m_ChangeValue degrees a frame, for m_Times full swings before it rests upright again. It stops
// when its object is disabled.

#include "engine/core/Component.h"

namespace redpacket {

class RedHit : public engine::Cloneable<RedHit> {
public:
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.4f;

    // Settings.
    float m_MaxAnagel = 30;
    float m_MinAngle = -30;
    float m_ChangeValue = 3;
    float m_WaitingTime = 5;
    int m_Times = 2;

    // State.
    bool m_Play = false;
    bool m_PlayState = false;  ///< false: pausing; true: swinging
    float m_Angle = 0;
    float m_Timer = 0;
    int m_Count = 0;

    void Play();
    void Stop();

protected:
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    void Reset();

    float step_ = 0;
};

}  // namespace redpacket
