// The home screen: logo, best score, play buttons, coin video, store and the top bar.

#include "redpacket/RedHit.h"
#include "ui/panels/HomePanel.h"
#include "ui/scene/ShellScreens.h"
#include "ui/settings/SettingBtns.h"

namespace ui::scene {

using engine::GameObject;

void BuildHome(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Home", parent);
    engine::Image& backdrop = *b.Mask(root, Sprite("background")).GetComponent<engine::Image>();
    backdrop.color = {1, 1, 1, 0.88f};
    backdrop.cover = true;
    GameObject& top = b.Stretch("Top", root);
    engine::Text& money = BuildMoneyBar(b, top);
    SettingBtns& settings = BuildSettings(b, top);

    GameObject& window = b.Stretch("Window", root);
    b.Picture(b.Node("Logo", window, {0, 500, 0}, {760, 270}), Sprite("logo")).preserveAspect = true;
    GameObject& bestRow = b.Node("Best", window, {0, 300, 0}, {420, 90});
    b.Picture(b.Node("Trophy", bestRow, {-70, 0, 0}, {72, 72}), Sprite("icon_trophy"));
    engine::Text& best = b.Label(bestRow, "Value", "", 60, kInk, {100, 0, 0}, {220, 90});
    best.alignment = engine::TextAnchor::MiddleLeft;
    // The two mode buttons are captioned by the configuration (GameConfigManager::showBtn).
    GameObject& play = b.TextButton("Play", window, {0, 60, 0}, {600, 180}, "button", "", 68,
                                    [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(1); });
    GameObject& classic =
        b.TextButton("Classic", window, {0, -150, 0}, {480, 130}, "button_secondary", "", 50,
                     [engine = &b.e] { GameManager::Instance(*engine)->ChooseGame(0); });
    GameObject& watch = b.TextButton("WatchMoney", window, {0, -330, 0}, {520, 120}, "button_secondary",
                                     "FREE_COINS", 44, b.Flow(&GameManager::OnClickOpenWatch));
    GameObject& btn = b.Node("Btns", window, {0, 30, 0}, {0, 0});
    GameObject& store = b.TextButton("Store", btn, {0, -560, 0}, {420, 130}, "button", "STORE", 52,
                                     b.Flow(&GameManager::GameStore));
    GameObject& red = b.Badge(store, {170, 45, 0}, 44);
    // On the panel itself, not its sliding window: the buttons are put there as the panel opens.
    GameObject& anchor = b.Node("HomeRedAnchor", root, {400, -150, 0}, {10, 10});

    auto& home = b.Finish<HomePanel>(root, "Home", &GameUIManager::m_Home);
    home.m_Money = &money;
    home.m_Best = &best;
    home.m_SettingBtns = &settings;
    home.m_Red = &red.AddComponent<redpacket::RedHit>();
    home.m_coin = top.Find("MoneyBar/Coin");
    home.m_WatchMoneyBtn = &watch;
    home.m_btn = &btn;
    home.setting = &settings.gameObject();
    home.homeRedAnchor = &anchor;
    b.Themed(&money, ThemeText::HomeMoney);
    b.Themed(CaptionOf(watch), ThemeText::HomeGetMoney);
    b.Themed(CaptionOf(play), ThemeText::HomeLevelBtn);
    b.flow.createNewPlayBtn = &play;
    b.flow.classicPlayBtn = &classic;
    b.flow.m_HomeRedAnchor = &anchor;
    classic.SetActive(false);  // the configuration shows it
}

}  // namespace ui::scene
