// The shell's overlays: the flying coins and the "coming soon" note.

#include <string>

#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::GameObject;

GameObject& BuildFlyingCoins(Builder& b, GameObject& parent) {
    GameObject& coins = b.Node("CoinImage", parent, {0, 0, 0}, {0, 0});
    for (int i = 0; i < 8; ++i) {
        GameObject& coin = b.Node("Coin" + std::to_string(i), coins, {100, 0, 0}, {76, 76});
        b.Picture(coin, Sprite("coin")).raycastTarget = false;
        coin.SetActive(false);
    }
    return coins;
}

GameObject& BuildComingTips(Builder& b, GameObject& parent, engine::Text*& text) {
    GameObject& tip = b.Node("ComingTips", parent, {0, -250, 0}, {520, 120});
    b.Picture(tip, Sprite("panel_header"));
    text = &b.Label(tip, "Text", "COMING_SOON", 48, kWhite, {}, {500, 100});
    tip.SetActive(false);
    return tip;
}

}  // namespace ui::scene
