/*
 * Keeps the coin display and the store badge in step with the saved balance. Close stores in
 * m_Hint whether a skin was affordable, UnlockSkin stores that one was bought, and PlayStoreHint
 * weighs both on a later opening. The displayed m_moneyNum is separate from the real balance and
 * only catches up with it through StepMoney.
 */
#include "ui/panels/CoinPanel.h"

#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/util/Format.h"
#include "ui/flow/ShellLinks.h"

namespace ui {

void CoinPanel::Close(std::function<void()> callBack, float dealy) {
    if (SettingBtns* settings = m_SettingBtns.Get(); settings != nullptr && settings->OpenSetting()) {
        settings->Setting();
    }
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
    m_Hint.m_CloseCondition = core::GameDataManager::Instance(engine())->MeetBuyCondition();
}

void CoinPanel::UnlockSkin(core::SkinType type) {
    m_Hint.m_BuyState = true;
    if (redpacket::RedHit* red = m_Red.Get()) {
        red->Stop();
    }
    GameShow::UnlockSkin(type);
}

void CoinPanel::CloseWatchBtn() {
    engine::SetShown(m_WatchMoneyBtn, false);
    engine::Place(m_btn, {0, 120, 0});
}

void CoinPanel::ShowMoney() {
    if (engine::Text* money = m_Money.Get()) {
        money->text = engine::Format("{0:N0}", m_moneyNum);
    }
}

bool CoinPanel::StepMoney() {
    // Also stops when the display is above the balance, so it never counts down. With 98 shown and
    // a balance of 100, two calls return true and the third false.
    if (m_moneyNum >= core::GameDataManager::Instance(engine())->m_Money) {
        return false;
    }
    ++m_moneyNum;
    ShowMoney();
    return true;
}

bool CoinPanel::PlayStoreHint() {
    if (!core::GameDataManager::Instance(engine())->MeetBuyCondition()) {
        return false;
    }
    // Not affordable at the last close but affordable now means the badge has news.
    if (!m_Hint.m_CloseCondition) {
        m_Hint.m_BuyState = false;  // newly affordable: tell again, even after a purchase
    } else if (m_Hint.m_BuyState) {
        return false;
    }
    if (redpacket::RedHit* red = m_Red.Get()) {
        red->Play();
    }
    return true;
}

void CoinPanel::PlaceWatchBtn(engine::Vec3 shownAt) {
    if (CanShowRewardAd(engine())) {
        engine::SetShown(m_WatchMoneyBtn, true);
        engine::Place(m_btn, shownAt);
    } else {
        CloseWatchBtn();
    }
}

}  // namespace ui
