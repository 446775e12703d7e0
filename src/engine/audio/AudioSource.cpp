/*
 * Plays one tracked voice per source through the engine's backend and passes later mute and volume
 * changes on to it. One-shot clips are started without keeping their id, so Stop and those changes
 * do not reach them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

// The voice is left out: a copy sharing it would stop the original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute_(other.mute_),
      volume_(other.volume_) {}

void AudioSource::Play() {
    // Stopping first keeps the source to one voice; an empty clip leaves it silent.
    Stop();
    if (!clip.empty()) {
        voice_ = engine().audio().Play(clip, loop, volume_, mute_);
    }
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        engine().audio().Stop(voice_);
        voice_ = 0;
    }
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (!oneShotClip.empty()) {
        engine().audio().Play(oneShotClip, false, volume_, mute_);
    }
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && engine().audio().IsPlaying(voice_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_ != 0) {
        engine().audio().SetMuted(voice_, mute);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_ != 0) {
        engine().audio().SetVolume(voice_, volume);
    }
}

void AudioSource::Start() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
