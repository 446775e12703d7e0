#pragma once
// The platform's sound output as the engine sees it. Clips are named resources
// ("button", "bg3"); the backend finds and plays them. The engine starts with
// SilentAudio, which plays nothing but remembers the latest clips asked for (tests read them).

#include <cstddef>
#include <deque>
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
    /// Clips remembered: a long run (thousands of games) plays millions.
    static constexpr std::size_t kPlaysKept = 512;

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
    /// The latest clips asked for (at most kPlaysKept), in order.
    [[nodiscard]] const std::deque<Played>& played() const { return played_; }

private:
    std::deque<Played> played_;
    std::vector<VoiceId> looping_;
    VoiceId next_ = 1;
};

}  // namespace engine
