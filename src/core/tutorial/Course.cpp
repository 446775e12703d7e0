/*
 * Pulses the hand's scale by one step per frame while m_Play is set; showing the overlay does not
 * start the pulse.
 */
#include "core/tutorial/Course.h"

#include <cmath>

namespace core {

void Course::Init() {
    Stop();
    Hide();
}

void Course::Show() {
    engine::SetShown(m_Margin, true);
    gameObject().SetActive(true);
}

void Course::Hide() {
    gameObject().SetActive(false);
}

void Course::Stop() {
    m_Play = false;
    engine::SetShown(m_Margin, false);
}

void Course::Update() {
    if (!m_Play) {
        return;
    }
    // The direction turns only past a bound: with bounds 1 and 2 and a step of 0.5, 2.5 is shown
    // once.
    if (m_Value > m_MaxValue) {
        growing_ = false;
    } else if (m_Value < m_MinValue) {
        growing_ = true;
    }
    if (engine::GameObject* finger = m_Finger.Get()) {
        finger->transform.localScale = {m_Value, m_Value, m_Value};
    }
    engine::SetShown(m_Margin, m_Value > (m_MinValue + m_MaxValue) / 2);
    m_Value += growing_ ? std::fabs(m_ChangeValue) : -std::fabs(m_ChangeValue);
}

}  // namespace core
