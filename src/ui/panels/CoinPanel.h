#pragma once
// What the home and game-over screens share: the coin total with its count-up, the
// coin-video control, the settings fold-out and the store badge with its hint state.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "redpacket/RedHit.h"
#include "ui/coins/CoinCounter.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/StoreHint.h"
#include "ui/settings/SettingBtns.h"

namespace ui {

class CoinPanel : public GameShow {
public:
    engine::Ref<engine::Text> m_Money;
    engine::Ref<SettingBtns> m_SettingBtns;
    engine::Ref<redpacket::RedHit> m_Red;
    engine::Ref<engine::GameObject> m_WatchMoneyBtn;
    engine::Ref<engine::GameObject> m_btn;
    StoreHint m_Hint;
    int m_addMoney = 0;
    int m_moneyNum = 0;

    /// Folds the settings away, fades out, and remembers whether a skin was affordable.
    void Close(std::function<void()> callBack, float dealy) override;
    /// A skin was bought here: the badge stops and stays off until the next affordable skin.
    void UnlockSkin(core::SkinType type) override;
    /// Hides the coin-video control; the controls below it move up into its place.
    void CloseWatchBtn();

protected:
    /// Shows m_moneyNum in the coin total, with grouped thousands.
    void ShowMoney();
    /// One step of the count-up: one more coin on display, or false once it shows the balance.
    bool StepMoney();
    /// Plays the store badge when a locked skin is affordable and the player has not been
    /// told since the last purchase; returns whether it plays.
    bool PlayStoreHint();
    /// Shows the coin-video control when a video is ready, with the controls below it at
    /// shownAt; otherwise hides it.
    void PlaceWatchBtn(engine::Vec3 shownAt);

    CoinCounter counter_;
};

}  // namespace ui
