#pragma once
// The shooter's effects: merge sounds by combo length, the hit and the coin. Each plays
// once, only while the player's sound setting is on. One instance per shooter scene.

#include <functional>
#include <vector>

#include "audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class AudioSource;
class Engine;
}  // namespace engine

namespace audio {

class AudioManager : public engine::Cloneable<AudioManager, foundation::SceneSingleton<AudioManager>> {
public:
    /// Merge clips in order of combo length.
    std::vector<AudioClip> m_Combine;
    AudioClip m_Hit;
    AudioClip m_Money;
    /// A game ended above the best.
    AudioClip m_NewBest;
    /// The player's sound setting (the progress store's m_Audio); null counts as on.
    std::function<bool()> soundSetting;

    void PlayCombineAudio();
    /// Clip `count` of m_Combine, the last one when count lies beyond the list.
    void PlayCombineAudio(int count);
    void PlayHitAudio();
    void PlayMoneyAudio();
    void PlayNewBestAudio();

protected:
    void Awake() override;

private:
    void PlayOnce(const AudioClip& clip);

    engine::Ref<engine::AudioSource> source_;  // the player on this object, found once
};

}  // namespace audio
