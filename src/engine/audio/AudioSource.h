#pragma once
// A sound player on a scene object: a clip, loop, volume and mute, played through the
// engine's audio backend.

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    /// Plays a clip once beside whatever this source plays.
    void PlayOneShot(const std::string& oneShotClip);
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    VoiceId voice_ = 0;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace engine
