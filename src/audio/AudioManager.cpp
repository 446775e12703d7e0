/*
 * Plays the shooter's effects through one audio source on its own object: the public methods
 * choose a clip, and PlayOnce decides whether it sounds.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace audio {

void AudioManager::Awake() {
    SceneSingleton::Awake();
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_) {
        source_ = &gameObject().AddComponent<engine::AudioSource>();
    }
}

void AudioManager::PlayCombineAudio() {
    PlayCombineAudio(0);
}

void AudioManager::PlayCombineAudio(int count) {
    if (m_Combine.empty()) {
        return;
    }
    const auto last = static_cast<int>(m_Combine.size()) - 1;
    // With five clips last is 4, so count 7 plays clip 4 and count -2 plays clip 0.
    PlayOnce(m_Combine[static_cast<std::size_t>(std::clamp(count, 0, last))]);
}

void AudioManager::PlayHitAudio() {
    PlayOnce(m_Hit);
}

void AudioManager::PlayMoneyAudio() {
    PlayOnce(m_Money);
}

void AudioManager::PlayNewBestAudio() {
    PlayOnce(m_NewBest);
}

// Asks soundSetting at each call, so a changed setting counts from the next sound on.
void AudioManager::PlayOnce(const AudioClip& clip) {
    if (clip.name.empty() || (soundSetting && !soundSetting())) {
        return;
    }
    if (engine::AudioSource* source = source_.Get()) {
        source->PlayOneShot(clip.name);
    }
}

}  // namespace audio
