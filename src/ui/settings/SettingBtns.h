#pragma once
// The settings fold-out of the home and game-over screens: the settings button turns and
// unfolds the sound control (sound on or off, whichever is set) beside it, and after it the
// row of further settings (vibration, language).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ui {

class SettingBtns : public engine::Cloneable<SettingBtns> {
public:
    static constexpr float DistanceY = 95;
    /// Distance between two unfolded controls: DistanceY unless the scene's controls are larger.
    float m_Pitch = DistanceY;

    engine::Ref<engine::GameObject> m_Setting;
    engine::Ref<engine::GameObject> m_Audio;
    engine::Ref<engine::GameObject> m_NOAudio;
    /// Further controls unfolded after the sound control, one m_Pitch apart.
    std::vector<engine::Ref<engine::GameObject>> m_Extras;
    bool m_OpenSetting = false;
    bool m_Tweener = false;

    [[nodiscard]] bool OpenSetting() const { return m_OpenSetting; }
    /// init: the panel was closed, so the fold-out starts folded.
    void Refresh(bool init);
    /// The settings button: fold out or in (ignored while a fold runs).
    void Setting();

private:
    void Unfold(engine::GameObject& control, float distance);
    void Fold(engine::GameObject& control);
};

}  // namespace ui
