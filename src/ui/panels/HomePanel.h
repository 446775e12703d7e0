#pragma once
// The home screen: coin total, the start controls, the store, the coin-video control and the
// settings fold-out. Its coin icon is where the flying coins land.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/coins/CoinCounter.h"
#include "ui/panels/GameShow.h"
#include "ui/panels/RedHit.h"
#include "ui/panels/StoreHint.h"
#include "ui/settings/SettingBtns.h"

namespace ui {

class HomePanel : public engine::Cloneable<HomePanel, GameShow> {
public:
    engine::Ref<engine::Text> m_Money;
    /// The best score under the title.
    engine::Ref<engine::Text> m_Best;
    engine::Ref<SettingBtns> m_SettingBtns;
    engine::Ref<RedHit> m_Red;
    engine::Ref<engine::GameObject> m_coin;
    engine::Ref<engine::GameObject> m_WatchMoneyBtn;
    engine::Ref<engine::GameObject> m_btn;
    engine::Ref<engine::GameObject> setting;
    /// Where the red-packet buttons stand on the home screen.
    engine::Ref<engine::GameObject> homeRedAnchor;
    StoreHint m_Hint;
    bool m_isNumAnim = false;
    int m_addMoney = 0;
    int m_moneyNum = 0;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    void UnlockSkin(core::SkinType type) override;

    void CloseWatchBtn();
    /// Counts the displayed total up to the balance, `num` coins a second.
    void NumAnim(int num);
    [[nodiscard]] engine::Vec3 GetCoinPos() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowMoney();

    CoinCounter counter_;
};

}  // namespace ui
