/*
 * Flips the sound and music switches, redraws their icons and passes the new state on. The flags
 * soundOpen and musicOpen drive the icons and are reloaded from the stored settings on each
 * OnEnable. Sound reports to the game data, Music to the audio manager.
 */
#include "ui/settings/SoundBtns.h"

#include "audio/OldAudioManager.h"
#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace ui {

namespace {

void ShowIcon(engine::Engine& engine, const engine::Ref<engine::Image>& image, const std::string& name) {
    if (engine::Image* icon = image.Get()) {
        const std::string sprite = core::ConfigeManagerByNewGame::Instance(engine)->GetSpriteByName(name);
        // An empty result leaves the present icon in place.
        if (!sprite.empty()) {
            icon->sprite = sprite;
        }
    }
}

}  // namespace

void SoundBtns::OnEnable() {
    // The switches show what is stored, not what they showed when the scene was built.
    soundOpen = core::GameDataManager::Instance(engine())->m_Audio;
    // With nothing stored the music counts as on; a stored value other than 1 counts as off.
    musicOpen = engine().prefs().GetInt(audio::kKeyMusic, 1) == 1;
    ShowIcons();
}

void SoundBtns::ShowIcons() {
    ShowIcon(engine(), soundImage, soundOpen ? soundOn : soundOff);
    ShowIcon(engine(), musicImage, musicOpen ? musicOn : musicOff);
}

void SoundBtns::Sound() {
    soundOpen = !soundOpen;
    ShowIcons();
    core::GameDataManager::Instance(engine())->AudioState(soundOpen);
}

void SoundBtns::Music() {
    musicOpen = !musicOpen;
    ShowIcons();
    // The manager may be absent, in which case the flag and icon are all that change.
    if (audio::OldAudioManager* music = audio::OldAudioManager::Instance(engine())) {
        music->SetIsEnableMusic(musicOpen);
        music->SetMusicSource();
    }
}

}  // namespace ui
