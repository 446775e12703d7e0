#include "ui/settings/SoundBtns.h"

#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"

namespace ui {

void SoundBtns::Sound() {
    soundOpen = !soundOpen;
    if (engine::Image* image = soundImage.Get()) {
        image->sprite = soundOpen ? soundOn : soundOff;
    }
    core::GameDataManager::Instance(engine())->AudioState(soundOpen);
}

void SoundBtns::Music() {
    musicOpen = !musicOpen;
    if (engine::Image* image = musicImage.Get()) {
        image->sprite = musicOpen ? musicOn : musicOff;
    }
}

}  // namespace ui
