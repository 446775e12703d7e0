/*
 * Pulses an object's scale by moving m_Value back and forth between two bounds. Show resets the
 * value and both timers and starts the run; Update then waits out the delay and applies one step
 * per frame. The step does not depend on frame time, while delay and duration count seconds. Stop
 * leaves the scale as it is.
 */
#include "core/nextvalue/TextTweener.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

constexpr std::string_view kPulsesPath = "Json/Shooter/Pulses";

}  // namespace

engine::GameObject& TextTweener::Target() const {
    engine::GameObject* target = m_Object.Get();
    return target != nullptr ? *target : gameObject();
}

void TextTweener::Show(float time, float delay) {
    m_Play = true;
    m_Value = 1;
    m_Time = time;
    m_Delay = delay;
    m_Timer = 0;
    m_DelayTimer = 0;
    Target().SetActive(true);
}

void TextTweener::Hide() {
    Target().SetActive(false);
}

void TextTweener::Init() {
    Stop();
    Hide();
}

bool TextTweener::LoadPulse(std::string_view name) {
    const std::optional<nlohmann::json> pulses = engine().resources().LoadJson(kPulsesPath);
    // The key must be known to exist, because operator[] on a const JSON object does not allow a
    // missing key.
    if (!pulses || !pulses->is_object() || !pulses->contains(name)) {
        foundation::DebugManager::Instance(engine()).LogError("TextTweener.LoadPulse no pulse named " +
                                                              std::string(name));
        return false;
    }
    const nlohmann::json& pulse = (*pulses)[std::string(name)];
    engine::ReadField(pulse, "m_MinValue", m_MinValue);
    engine::ReadField(pulse, "m_MaxValue", m_MaxValue);
    engine::ReadField(pulse, "m_ChangeValue", m_ChangeValue);
    return true;
}

void TextTweener::Update() {
    if (!m_Play) {
        return;
    }
    const float delta = engine().time().deltaTime;
    // The state is taken before the timers advance: with a delay of 0.5 and frames of 0.25 s, two
    // frames wait and the third plays.
    m_PlayState = (m_Delay == 0 || m_DelayTimer >= m_Delay) && (m_Time == -1 || m_Timer < m_Time);
    m_DelayTimer += delta;
    if (!m_PlayState) {
        return;
    }
    m_Timer += delta;
    // The sign is set by the bound that was passed rather than flipped, so it stays right if the
    // value is still outside next frame. With a maximum of 1.5 and a step of 0.25, 1.75 is shown
    // once before the way back.
    if (m_Value > m_MaxValue) {
        m_ChangeValue = -std::fabs(m_ChangeValue);
    } else if (m_Value < m_MinValue) {
        m_ChangeValue = std::fabs(m_ChangeValue);
    }
    engine::GameObject& target = Target();
    target.transform.localScale = {m_Value, m_Value, m_Value};
    m_Value += m_ChangeValue;
    if (m_Time != -1 && m_Timer >= m_Time) {
        target.transform.localScale = {m_Value, m_Value, m_Value};
    }
}

}  // namespace core
