#pragma once
// The sound and music buttons: each flips its own state and icon; the sound button also sets
// the player's sound setting. Both states start on, whatever is stored.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace ui {

class SoundBtns : public engine::Cloneable<SoundBtns> {
public:
    std::string soundOn, soundOff, musicOn, musicOff;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    bool soundOpen = true;
    bool musicOpen = true;

    void Sound();
    void Music();
};

}  // namespace ui
