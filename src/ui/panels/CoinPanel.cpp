#include "ui/panels/CoinPanel.h"

#include "engine/util/Format.h"

namespace ui {

void CoinPanel::UnlockSkin(core::SkinType type) {
    m_Hint.m_BuyState = true;
    if (RedHit* red = m_Red.Get()) {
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

}  // namespace ui
