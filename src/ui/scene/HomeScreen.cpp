// The home screen: logo, best score, play buttons, coin video, store and the top bar.

#include "engine/log/Log.h"
#include "redpacket/RedHit.h"
#include "ui/panels/HomePanel.h"
#include "ui/scene/ShellScreens.h"
#include "ui/settings/SettingBtns.h"

namespace ui::scene {

using engine::GameObject;

namespace {

/// The places of the modes' controls, in the order of the game's list: the first mode's is the
/// large start control.
struct ModeSlot {
    engine::Vec3 position;
    engine::Vec2 size;
    const char* sprite;
    int fontSize;
};
constexpr ModeSlot kModeSlots[] = {{{0, 60, 0}, {600, 180}, "button", 68},
                                   {{0, -150, 0}, {480, 130}, "button_secondary", 50}};

/// A control for every mode that has one, captioned and shown by the configuration
/// (GameConfigManager::showBtn); until then only the first one shows.
void BuildModeButtons(Builder& b, GameObject& window) {
    if (b.flow.modes == nullptr) {
        return;
    }
    std::size_t slot = 0;
    for (const foundation::GameModeRecord& mode : b.flow.modes->All()) {
        if (!mode.home) {
            continue;
        }
        if (slot == std::size(kModeSlots)) {
            b.e.log().Warning("The home screen has no room for the control of the " + mode.name + " mode");
            break;
        }
        const ModeSlot& place = kModeSlots[slot++];
        const int entry = static_cast<int>(mode.home->configEntry);
        GameObject& button = b.TextButton(
            mode.home->name, window, place.position, place.size, place.sprite, "", place.fontSize,
            [engine = &b.e, entry] { GameManager::Instance(*engine)->ChooseGame(entry); });
        if (slot == 1) {
            b.Themed(CaptionOf(button), ThemeText::HomeLevelBtn);
        }
        button.SetActive(slot == 1);
        b.flow.modeButtons.push_back({&mode, &button});
    }
}

}  // namespace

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
    BuildModeButtons(b, window);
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
    b.flow.m_HomeRedAnchor = &anchor;
}

}  // namespace ui::scene
