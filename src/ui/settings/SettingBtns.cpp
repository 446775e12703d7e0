/*
 * Folds a row of controls out of the settings button and back in. Setting animates the change,
 * while Refresh applies the recorded state without tweens. Both read the stored sound setting at
 * the moment of the call to choose between m_Audio and m_NOAudio. m_OpenSetting holds the state
 * aimed at, and m_Tweener blocks further presses until the button has finished turning.
 */
#include "ui/settings/SettingBtns.h"

#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace ui {

namespace {

bool SoundOn(engine::Engine& engine) {
    return core::GameDataManager::Instance(engine)->m_Audio;
}

}  // namespace

void SettingBtns::Refresh(bool init) {
    // A row that is open stays open unless init asks for a folded start; this is the path that
    // swaps the two sound controls after the setting has changed.
    if (!init && m_OpenSetting) {
        const bool sound = SoundOn(engine());
        engine::SetShown(m_NOAudio, !sound);
        engine::SetShown(m_Audio, sound);
        // The control that now shows takes the unfolded place of the one it replaces.
        if (engine::GameObject* shown = (sound ? m_Audio : m_NOAudio).Get(); shown != nullptr && m_Setting) {
            shown->transform.localPosition = m_Setting->transform.localPosition + engine::Vec3{m_Pitch, 0, 0};
            shown->transform.localScale = engine::Vec3::One();
        }
        for (const auto& extra : m_Extras) {
            engine::SetShown(extra, true);
        }
        return;
    }
    m_OpenSetting = false;
    engine::SetShown(m_Audio, false);
    engine::SetShown(m_NOAudio, false);
    for (const auto& extra : m_Extras) {
        engine::SetShown(extra, false);
    }
}

void SettingBtns::Setting() {
    engine::GameObject* button = m_Setting.Get();
    // Past this check m_Setting is known to exist, which Unfold and Fold rely on when they read
    // its position.
    if (m_Tweener || button == nullptr) {
        return;
    }
    m_Tweener = true;
    m_OpenSetting = !m_OpenSetting;
    const bool sound = SoundOn(engine());
    engine::GameObject* control = (sound ? m_Audio : m_NOAudio).Get();
    engine::TweenManager& tweens = engine().tweens();
    if (m_OpenSetting) {
        if (control != nullptr) {
            Unfold(*control, m_Pitch);
        }
        // The first place belongs to the sound control, so the extras start at the second. With a
        // pitch of 126 the sound control goes to 126 and two extras to 252 and 378.
        float distance = 2 * m_Pitch;
        for (const auto& extra : m_Extras) {
            if (engine::GameObject* o = extra.Get()) {
                Unfold(*o, distance);
            }
            // The distance grows even for an extra that is gone, so the others keep their places.
            distance += m_Pitch;
        }
        tweens.RotateLocal(*button, {0, 0, 45}, 0.2f)->OnComplete([this] { m_Tweener = false; });
    } else {
        if (control != nullptr) {
            Fold(*control);
        }
        for (const auto& extra : m_Extras) {
            if (engine::GameObject* o = extra.Get()) {
                Fold(*o);
            }
        }
        tweens.RotateLocal(*button, {0, 0, 0}, 0.2f)->OnComplete([this] { m_Tweener = false; });
    }
}

// Starts from the button's own place at scale zero, whatever an earlier fold left behind, and
// activates the control after that so it does not flash at its old place.
void SettingBtns::Unfold(engine::GameObject& control, float distance) {
    const engine::Vec3 home = m_Setting->transform.localPosition;
    control.transform.localPosition = home;
    control.transform.localScale = {0, 0, 0};
    control.SetActive(true);
    engine::TweenManager& tweens = engine().tweens();
    tweens.ScaleLocal(control, 1.f, 0.2f);
    tweens.MoveLocal(control, home + engine::Vec3{distance, 0, 0}, 0.4f);
}

void SettingBtns::Fold(engine::GameObject& control) {
    engine::TweenManager& tweens = engine().tweens();
    tweens.ScaleLocal(control, 0.f, 0.2f)->SetDelay(0.1f);
    tweens.MoveLocal(control, m_Setting->transform.localPosition, 0.4f);
}

}  // namespace ui
