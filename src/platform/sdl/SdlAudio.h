#pragma once
// Sound through SDL2_mixer. Every voice plays on a mixer channel (music too, looping), so a
// muted voice keeps playing at volume 0 and can be unmuted where it is. Clips are the
// packaged files "Audio/{name}.ogg" (or .wav); a missing clip is warned about once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace platform_sdl {

class SdlAudio final : public engine::AudioBackend {
public:
    /// Opens the sound device; null (logged) when there is none, so the game stays silent.
    [[nodiscard]] static std::unique_ptr<SdlAudio> Open(engine::Resources& resources, engine::Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    engine::VoiceId Play(const std::string& clip, bool loop, float volume, bool muted) override;
    void Stop(engine::VoiceId voice) override;
    void SetMuted(engine::VoiceId voice, bool muted) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    [[nodiscard]] bool IsPlaying(engine::VoiceId voice) const override;

private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        bool muted = false;
    };
    SdlAudio(engine::Resources& resources, engine::Log& log);
    [[nodiscard]] Mix_Chunk* Clip(const std::string& name);
    [[nodiscard]] int FreeChannel() const;
    [[nodiscard]] const Voice* Find(engine::VoiceId voice) const;
    static void Apply(const Voice& voice);

    engine::Resources& resources_;
    engine::Log& log_;
    std::map<std::string, Mix_Chunk*> clips_;  // null: not found (warned once)
    std::map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> owners_;  // the voice now on each channel
    engine::VoiceId next_ = 1;
};

}  // namespace platform_sdl
