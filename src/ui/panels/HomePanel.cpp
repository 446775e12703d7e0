/*
 * Fills the home screen from the saved progress and runs its coin count-up. Open refreshes the
 * texts before the fade-in starts, then asks for the store hint and puts the coin-video button in
 * place. NumAnim starts counter_, and Update advances it by the frame time until it ends or a
 * touch stops it.
 */
#include "ui/panels/HomePanel.h"

#include <string>

#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "redpacket/RedPacketManager.h"

namespace ui {

void HomePanel::Refresh() {
    if (SettingBtns* settings = m_SettingBtns.Get()) {
        settings->Refresh(!UIState());
    }
    if (redpacket::RedHit* red = m_Red.Get()) {
        // The badge shows while a locked skin is affordable, as on the game-over screen.
        red->gameObject().SetActive(core::GameDataManager::Instance(engine())->MeetBuyCondition());
    }
    if (engine::Text* best = m_Best.Get()) {
        best->text = std::to_string(core::GameDataManager::Instance(engine())->m_MaxScore);
    }
    // A refresh in the middle of a count-up would jump the total straight to the balance, so a
    // running counter keeps the display to itself.
    if (!counter_.running()) {
        // The total on display is the real balance, also before any count-up.
        m_moneyNum = core::GameDataManager::Instance(engine())->m_Money;
        ShowMoney();
    }
}

void HomePanel::Open(std::function<void()> callBack, float dealy) {
    Refresh();
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
    (void)PlayStoreHint();
    PlaceWatchBtn({0, 30, 0});
}

void HomePanel::OnEnable() {
    if (redpacket::RedPacketManager* red = redpacket::RedPacketManager::Instance(engine())) {
        red->Show();
    }
    // BuildHome assigns homeRedAnchor only after adding this component, so the anchor can still be
    // null here; the delayed call looks up both it and the manager afresh.
    engine().routines().Start(*this, engine::CallAfter(0.01f, [this] {
        engine::GameObject* anchor = homeRedAnchor.Get();
        redpacket::RedPacketManager* red = redpacket::RedPacketManager::Instance(engine());
        if (anchor != nullptr && red != nullptr) {
            (void)red->PlaceButtons(*anchor);
        }
    }));
}

void HomePanel::NumAnim(int num) {
    m_addMoney = num;
    m_isNumAnim = true;
    // A repeated call drops the count under way, so one count runs at a time.
    counter_.Stop();
    counter_.Start(num, [this] { return StepMoney(); });
}

engine::Vec3 HomePanel::GetCoinPos() const {
    const engine::GameObject* coin = m_coin.Get();
    return coin != nullptr ? coin->WorldPosition() : engine::Vec3{};
}

void HomePanel::Update() {
    if (engine().input().primaryPressed() && m_isNumAnim) {
        m_isNumAnim = false;  // a touch skips the count-up; the total keeps what it reached
        counter_.Stop();
    }
    counter_.Tick(engine().time().deltaTime);
    // Only switches the control on: an active one is left alone, and an inactive one stays so
    // while isReal2048 is set.
    if (engine::GameObject* s = setting.Get(); s != nullptr && !s->activeSelf()) {
        s->SetActive(!config::RunningConfig(engine())->isReal2048);
    }
}

}  // namespace ui
