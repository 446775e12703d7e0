#pragma once
// The sound and music switches of the pause screen: each flips its state and its icon. The
// sound switch sets the player's sound setting; the music switch is the switch of the game's
// music (the classic mode plays it). Both show the stored settings whenever they appear.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace ui {

class SoundBtns : public engine::Cloneable<SoundBtns> {
public:
    /// Picture names of the states, looked up in the skin in use.
    std::string soundOn, soundOff, musicOn, musicOff;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    bool soundOpen = true;
    bool musicOpen = true;

    void Sound();
    void Music();

protected:
    void OnEnable() override;

private:
    void ShowIcons();
};

}  // namespace ui
