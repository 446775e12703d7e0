/*
 * Keeps the books of a sound device without making sound: ids count up from 1, and only looping
 * voices count as playing, until they are stopped.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId SilentAudio::Play(const std::string& clip, bool loop, float /*volume*/, bool muted) {
    played_.push_back({clip, loop, muted});
    if (played_.size() > kPlaysKept) {
        played_.pop_front();
    }
    const VoiceId id = next_++;
    if (loop) {
        looping_.push_back(id);
    }
    return id;
}

void SilentAudio::Stop(VoiceId voice) {
    std::erase(looping_, voice);
}

bool SilentAudio::IsPlaying(VoiceId voice) const {
    return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

}  // namespace engine
