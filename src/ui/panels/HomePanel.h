#pragma once
// The home screen: coin total, the start controls, the store, the coin-video control and the
// settings fold-out. Its coin icon is where the flying coins land.

#include "ui/panels/CoinPanel.h"

namespace ui {

class HomePanel : public engine::Cloneable<HomePanel, CoinPanel> {
public:
    /// The best score under the title.
    engine::Ref<engine::Text> m_Best;
    engine::Ref<engine::GameObject> m_coin;
    engine::Ref<engine::GameObject> setting;
    /// Where the red-packet buttons stand on the home screen.
    engine::Ref<engine::GameObject> homeRedAnchor;
    bool m_isNumAnim = false;

    void Open(std::function<void()> callBack, float dealy) override;
    void Refresh() override;

    /// Counts the displayed total up to the balance, `num` coins a second.
    void NumAnim(int num);
    [[nodiscard]] engine::Vec3 GetCoinPos() const;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace ui
