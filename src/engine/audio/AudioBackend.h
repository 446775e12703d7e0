#pragma once
// The platform's sound output as the engine sees it. Clips are named resources
// ("button", "bg3"); the backend finds and plays them. The engine starts with
// SilentAudio, which plays nothing but remembers what was asked (tests read it).

#include <string>
#include <vector>

namespace engine {

using VoiceId = int;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a clip; a muted voice plays on silently. Returns 0 when the clip is unknown.
    virtual VoiceId Play(const std::string& clip, bool loop, float volume, bool muted) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetMuted(VoiceId voice, bool muted) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
};

class SilentAudio final : public AudioBackend {
public:
    struct Played {
        std::string clip;
        bool loop;
        bool muted;
    };
    VoiceId Play(const std::string& clip, bool loop, float volume, bool muted) override;
    void Stop(VoiceId voice) override;
    void SetMuted(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    /// Every clip asked for, in order.
    [[nodiscard]] const std::vector<Played>& played() const { return played_; }

private:
    std::vector<Played> played_;
    std::vector<VoiceId> looping_;
    VoiceId next_ = 1;
};

}  // namespace engine
