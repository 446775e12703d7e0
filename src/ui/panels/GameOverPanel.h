#pragma once
// The game-over screen: score and best, coins of the game and the total, the share and
// restart captions that pulse, the store button's wiggle, the coin-video control and the
// settings fold-out.

#include "core/nextvalue/TextTweener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/coins/CoinCounter.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/RedHit.h"
#include "ui/panels/StoreHint.h"
#include "ui/settings/SettingBtns.h"

namespace ui {

class GameOverPanel : public engine::Cloneable<GameOverPanel, GameShow> {
public:
    engine::Ref<engine::Text> m_Score;
    engine::Ref<engine::Text> m_MaxScore;
    engine::Ref<SettingBtns> m_SettingBtns;
    engine::Ref<RedHit> m_Red;
    engine::Ref<engine::Text> m_Money;
    engine::Ref<engine::Text> m_GetMoney;
    engine::Ref<core::TextTweener> m_Share;
    engine::Ref<core::TextTweener> m_Restart;
    engine::Ref<engine::GameObject> m_DoubleMoney;
    engine::Ref<engine::GameObject> m_WatchMoneyBtn;
    engine::Ref<engine::GameObject> m_btn;
    engine::Ref<engine::Text> m_Title;
    StoreHint m_Hint;
    /// 0 idle, 1 counting the total, 2 counting the total and this game's coins.
    int m_isPlayingNumAnim = 0;
    int m_addMoney = 0;
    int m_moneyNum = 0;
    int m_getMoneyNum = 0;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    void UnlockSkin(core::SkinType type) override;

    void CloseWatchBtn();
    void NumAnim(bool isDouble, int num);
    void TitleShow();
    /// The double-coins control: grants nothing.
    void OnClickGameOverDoubleMoney();

protected:
    void Update() override;

private:
    void ResetCounts();
    void ShowMoney();
    void PulseCaptions();

    CoinCounter counter_;
};

}  // namespace ui
