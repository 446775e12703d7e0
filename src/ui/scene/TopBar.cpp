// The bar along the top of the home and game-over screens: the money bar and the settings
// fold-out.

#include "ui/scene/ShellScreens.h"
#include "ui/settings/FunctionBtns.h"
#include "ui/settings/SettingBtns.h"

namespace ui::scene {

using engine::GameObject;
using engine::Vec3;

engine::Text& BuildMoneyBar(Builder& b, GameObject& top, GameObject** coinIcon) {
    GameObject& bar = b.Node("MoneyBar", top, {290, 850, 0}, {360, 100});
    b.Picture(bar, Sprite("panel"));
    GameObject& coin = b.Node("Coin", bar, {-140, 0, 0}, {84, 84});
    b.Picture(coin, Sprite("coin"));
    if (coinIcon != nullptr) {
        *coinIcon = &coin;
    }
    engine::Text& money = b.Label(bar, "Money", "", 50, kInk, {30, 0, 0}, {230, 90});
    money.text = "0";
    return money;
}

SettingBtns& BuildSettings(Builder& b, GameObject& top) {
    GameObject& group = b.Node("Settings", top, {0, 0, 0}, {0, 0});
    group.transform.StretchToParent();
    const Vec3 at{-430, 850, 0};
    GameObject& audio =
        b.IconButton("Audio", group, at, 110, "icon_sound_on", b.Flow(&GameManager::GameNoAudio));
    GameObject& noAudio =
        b.IconButton("NOAudio", group, at, 110, "icon_sound_off", b.Flow(&GameManager::GameAudio));
    GameObject& vibrate = b.IconButton("Vibrate", group, at, 110, "icon_vibrate_on", {});
    auto& functions = vibrate.AddComponent<FunctionBtns>();
    functions.m_ShakeIcon = vibrate.Find("Icon")->GetComponent<engine::Image>();
    functions.m_ShakeOn = "icon_vibrate_on";
    functions.m_ShakeOff = "icon_vibrate_off";
    engine::Ref<FunctionBtns> functionsRef(&functions);
    b.Click(vibrate, [functionsRef] {
        if (FunctionBtns* f = functionsRef.Get()) {
            f->Vibration();
        }
    });
    GameObject& language = b.Node("Language", group, at, {110, 110});
    b.Picture(language, Sprite("button_round"));
    b.Label(language, "Text", "LANGUAGE", 26, kWhite, {0, 2, 0}, {104, 60});
    b.Click(language, [engine = &b.e] { FunctionBtns::SwitchLanguage(*engine); });
    GameObject& button = b.IconButton("Setting", group, at, 120, "icon_settings", {});
    auto& settings = group.AddComponent<SettingBtns>();
    settings.m_Setting = &button;
    settings.m_Audio = &audio;
    settings.m_NOAudio = &noAudio;
    settings.m_Extras = {&vibrate, &language};
    engine::Ref<SettingBtns> ref(&settings);
    b.Click(button, [ref] {
        if (SettingBtns* s = ref.Get()) {
            s->Setting();
        }
    });
    // Folded at the start: the controls wait under the settings button and unfold to its right.
    for (GameObject* control : {&audio, &noAudio, &vibrate, &language}) {
        control->SetActive(false);
    }
    return settings;
}

}  // namespace ui::scene
