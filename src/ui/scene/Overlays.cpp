// The shell's overlays: the flying coins and the "coming soon" note.

#include <string>

#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

void BuildFlyingCoins(Builder& b, GameObject& parent) {
    GameObject& coins = b.Node("CoinImage", parent, {0, 0, 0}, {0, 0});
    for (int i = 0; i < 8; ++i) {
        GameObject& coin = b.Node("Coin" + std::to_string(i), coins, {100, 0, 0}, {76, 76});
        b.Picture(coin, Sprite("coin")).raycastTarget = false;
        coin.SetActive(false);
    }
    b.registry.m_CoinImage = &coins;
}

void BuildComingTips(Builder& b, GameObject& parent) {
    // Above the windows of the home and game-over screens and below their top bar, so it covers
    // no control.
    GameObject& tip = b.Node("ComingTips", parent, {0, 740, 0}, {520, 120});
    engine::Image& plate = b.Picture(tip, Sprite("panel_header"));
    plate.raycastTarget = false;
    b.Themed(&b.Caption(tip, "Text", "COMING_SOON", 48, kWhite, {}, {500, 100}), ThemeText::Tips);
    tip.SetActive(false);
    b.registry.m_Comingtips = &tip;
}

}  // namespace ui::scene
