// The bar along the top of the home and game-over screens: the money bar in the top right
// corner and the settings fold-out in the top left one.

#include "engine/ui/Button.h"
#include "ui/lang/Lang.h"
#include "ui/scene/ShellScreens.h"
#include "ui/settings/FunctionBtns.h"
#include "ui/settings/SettingBtns.h"

namespace ui::scene {

using engine::Edge;
using engine::GameObject;

namespace {

constexpr float kSettingSize = 120;
constexpr float kControlSize = 110;
/// Room between two unfolded controls.
constexpr float kControlGap = 16;

}  // namespace

engine::Text& BuildMoneyBar(Builder& b, GameObject& top) {
    GameObject& bar = b.Pinned("MoneyBar", top, Edge::TopRight, {0, 5}, {360, 100});
    b.Picture(bar, Sprite("panel"));
    b.Picture(b.Node("Coin", bar, {-140, 0, 0}, {84, 84}), Sprite("coin"));
    engine::Text& money = b.Label(bar, "Money", "0", 50, kInk, {30, 0, 0}, {230, 90});
    money.bestFit = true;  // a large balance keeps to the bar
    return money;
}

SettingBtns& BuildSettings(Builder& b, GameObject& top) {
    GameObject& group = b.Stretch("Settings", top);
    // Every control is pinned where the settings button stands; unfolding moves it to the right.
    auto control = [&](const char* name, const char* icon, std::function<void()> onClick) -> GameObject& {
        GameObject& o =
            b.PinnedIconButton(name, group, Edge::TopLeft, kControlSize, icon, std::move(onClick));
        o.SetActive(false);  // folded at the start
        return o;
    };
    GameObject& audio = control("Audio", "icon_sound_on", b.Flow(&GameManager::GameNoAudio));
    GameObject& noAudio = control("NOAudio", "icon_sound_off", b.Flow(&GameManager::GameAudio));
    GameObject& vibrate = control("Vibrate", "icon_vibrate_on", {});
    auto& functions = vibrate.AddComponent<FunctionBtns>();
    functions.m_ShakeIcon = vibrate.Find("Icon")->GetComponent<engine::Image>();
    functions.m_ShakeOn = "icon_vibrate_on";
    functions.m_ShakeOff = "icon_vibrate_off";
    engine::Ref<FunctionBtns> functionsRef(&functions);
    b.Clickable(vibrate, [functionsRef] {
        if (FunctionBtns* f = functionsRef.Get()) {
            f->Vibration();
        }
    });
    GameObject& language =
        control("Language", nullptr, [engine = &b.e] { FunctionBtns::SwitchLanguage(*engine); });
    // The name of the other language, shrunk into the circle in either language.
    engine::Text& name = b.Caption(language, "Text", "LANGUAGE", 36, kWhite, {0, 2, 0}, {96, 56});
    name.gameObject().GetComponent<LangText>()->langConfigs = {{.langName = "cn", .bestFit = true},
                                                               {.langName = "en", .bestFit = true}};
    name.gameObject().GetComponent<LangText>()->Refresh();

    GameObject& button =
        b.PinnedIconButton("Setting", group, Edge::TopLeft, kSettingSize, "icon_settings", {});
    auto& settings = group.AddComponent<SettingBtns>();
    settings.m_Setting = &button;
    settings.m_Audio = &audio;
    settings.m_NOAudio = &noAudio;
    settings.m_Extras = {&vibrate, &language};
    settings.m_Pitch = kControlSize + kControlGap;
    engine::Ref<SettingBtns> ref(&settings);
    b.Clickable(button, [ref] {
        if (SettingBtns* s = ref.Get()) {
            s->Setting();
        }
    });
    return settings;
}

}  // namespace ui::scene
