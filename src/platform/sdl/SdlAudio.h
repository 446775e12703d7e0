#pragma once
// Sound through SDL2_mixer. Every voice plays on a mixer channel (music too, looping), so a
// muted voice keeps playing at volume 0 and can be unmuted where it is. Clips are the
// packaged files "Audio/{name}.ogg" (or .wav); a missing clip is warned about once.
// The device may open on a thread of its own (it can take a tenth of a second): until it is
// open, looping voices wait and start then, effects are skipped.

#include <future>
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
    /// Starts opening the sound device on a thread and returns at once; silent (logged) when
    /// there turns out to be none. Call Update on the main thread as the game runs.
    [[nodiscard]] static std::unique_ptr<SdlAudio> OpenInBackground(engine::Resources& resources,
                                                                    engine::Log& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    engine::VoiceId Play(const std::string& clip, bool loop, float volume, bool muted) override;
    void Stop(engine::VoiceId voice) override;
    void SetMuted(engine::VoiceId voice, bool muted) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    [[nodiscard]] bool IsPlaying(engine::VoiceId voice) const override;
    /// Once the device has opened, starts the voices that were waiting for it.
    void Update();
    /// Waits until the device has opened (or turned out to be missing).
    void FinishOpening();

private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        bool muted = false;
    };
    struct Waiting {  // a looping voice asked for before the device opened
        engine::VoiceId id;
        std::string clip;
        float volume;
        bool muted;
    };
    SdlAudio(engine::Resources& resources, engine::Log& log);
    /// True once the device is open; false while it opens or when there is none.
    [[nodiscard]] bool DeviceReady();
    static bool OpenDevice(engine::Log& log);
    engine::VoiceId Start(const std::string& clip, bool loop, float volume, bool muted, engine::VoiceId id);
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
    std::future<bool> opening_;  // valid while the device opens on its thread
    bool open_ = false;
    std::vector<Waiting> waiting_;
};

}  // namespace platform_sdl
