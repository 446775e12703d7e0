#pragma once
// The game-over screen: score and best, coins of the game and the total, the share and
// restart captions that pulse, the store button's wiggle, the coin-video control and the
// settings fold-out.

#include "core/nextvalue/TextTweener.h"
#include "ui/panels/CoinPanel.h"

namespace ui {

class GameOverPanel : public engine::Cloneable<GameOverPanel, CoinPanel> {
public:
    engine::Ref<engine::Text> m_Score;
    engine::Ref<engine::Text> m_MaxScore;
    engine::Ref<engine::Text> m_GetMoney;
    engine::Ref<core::TextTweener> m_Share;
    engine::Ref<core::TextTweener> m_Restart;
    engine::Ref<engine::GameObject> m_DoubleMoney;
    engine::Ref<engine::Text> m_Title;
    /// The ribbon that says a game ended above the best; shown only then.
    engine::Ref<engine::GameObject> m_NewBest;
    /// The note that a double-coins video closed before its end doubles nothing.
    engine::Ref<engine::GameObject> m_DoubleTip;
    /// 0 idle, 1 counting the total, 2 counting the total and this game's coins.
    int m_isPlayingNumAnim = 0;
    int m_getMoneyNum = 0;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;

    void NumAnim(bool isDouble, int num);
    void TitleShow();
    /// The double-coins control: grants nothing.
    void OnClickGameOverDoubleMoney();

protected:
    void Update() override;

private:
    void ResetCounts();
    void PulseCaptions();
    /// A game above the best: the ribbon pops in and swings, with its fanfare.
    void ShowNewBest();
};

}  // namespace ui
