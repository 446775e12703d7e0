/*
 * Runs a countdown that Refresh arms, Update advances and Close disarms. The time left moves the
 * bar and brings up a second image near the end. Running out hands control to GameManager.
 */
#include "ui/panels/ContinuePanel.h"

#include "ads/AdPlatform.h"
#include "engine/core/Engine.h"
#include "ui/flow/GameManager.h"
#include "ui/flow/ShellLinks.h"

namespace ui {

void ContinuePanel::Refresh() {
    if (engine::GameObject* bar = m_TimerImage.Get()) {
        bar->transform.localPosition = {};
    }
    m_ShowTimer = true;
    m_Timer = m_WaitTime;
    if (engine::GameObject* last = m_ReturnTimeImage.Get()) {
        last->SetActive(false);
    }
}

void ContinuePanel::Close(std::function<void()> callBack, float dealy) {
    if (engine::GameObject* last = m_ReturnTimeImage.Get()) {
        last->SetActive(false);
    }
    m_ShowTimer = false;
    GameShow::Close(std::move(callBack), dealy);
}

void ContinuePanel::Update() {
    // The countdown holds, without losing time, while play is disabled or an advert covers the
    // screen.
    if (!m_ShowTimer || !PlayEnabled(engine()) || ads::AdvertCoversScreen(engine())) {
        return;
    }
    engine::GameObject* bar = m_TimerImage.Get();
    if (m_Timer > 0) {
        m_Timer -= engine().time().deltaTime;
        // With m_WaitTime 5 and m_Timer 2 the share is 0.6 and the bar stands at -180. A wait of
        // zero would otherwise divide by zero.
        const float share = m_WaitTime > 0 ? 1 - m_Timer / m_WaitTime : 1;
        if (bar != nullptr) {
            bar->transform.localPosition = {0, share * BottumPosY, 0};
        }
        if (m_Timer < m_ReturnTime) {
            if (engine::GameObject* last = m_ReturnTimeImage.Get()) {
                last->SetActive(true);
            }
        }
        return;
    }
    // Disarmed before the call below, so the end is reported once per countdown.
    m_ShowTimer = false;
    m_Timer = 0;
    if (bar != nullptr) {
        bar->transform.localPosition = {0, BottumPosY, 0};
    }
    GameManager::Instance(engine())->ContinueToGameOver();
}

}  // namespace ui
