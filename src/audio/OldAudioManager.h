#pragma once
// The kit's audio manager, used by the classic mode: named effect and music clips on two
// players, each with an on/off switch saved under "KEY_SFX" / "KEY_MUSIC" (1 on, 0 off). The
// effects' switch is the player's one sound switch, shared with the shooter (SoundSwitch.h).
// One instance lives across scene loads (made on first use); a second one removes itself.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/SoundSwitch.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/PersistentSingleton.h"

namespace engine {
class Engine;
}

namespace audio {

/// The icons that show one switch: `spriteOn` while it is on, `spriteOff` while off.
struct AudioReachedEventArgs {
    std::string spriteOn;
    std::string spriteOff;
};

inline constexpr const char* kKeyMusic = "KEY_MUSIC";

class OldAudioManager
    : public engine::Cloneable<OldAudioManager, foundation::PersistentSingleton<OldAudioManager>> {
public:
    using Images = std::span<engine::Image* const>;
    using ChangeHandler = std::function<void(const AudioReachedEventArgs&)>;

    std::vector<AudioClip> listSfx;
    std::vector<AudioClip> listMusic;
    engine::Ref<engine::AudioSource> sfxSource;
    engine::Ref<engine::AudioSource> musicSource;
    AudioReachedEventArgs sfxReachedEventArgs;
    AudioReachedEventArgs musicReachedEventArgs;
    /// One switch governs both players: effects on means music muted.
    bool isOneButtonSelect = false;
    /// Raised after each refresh of the effect / music player.
    std::vector<ChangeHandler> OnChangeSfxValue;
    std::vector<ChangeHandler> OnChangeMusicValue;

    [[nodiscard]] bool IsEnableSfx() const { return isEnableSfx_; }
    void SetIsEnableSfx(bool on);
    [[nodiscard]] bool IsEnableMusic() const { return isEnableMusic_; }
    void SetIsEnableMusic(bool on);

    /// Reads a switch from the preferences (default on), then refreshes its player and images.
    void GetSfx(Images images = {});
    void GetMusic(Images images = {});
    void Initialization();

    /// The first effect clip with exactly this name; no such clip plays nothing.
    void PlaySfx(const std::string& sfxName, bool isOneShot);
    void PlaySfx(const AudioClip& clip, bool isOneShot);
    /// Stops the music, then plays the first music clip with this name (if any) from its start.
    void PlayMusic(const std::string& musicName, bool isLoop);
    void StopMusic();

    /// Inverts a switch (saving it) and refreshes its player and images.
    void SwitchSfxVolume(Images images = {});
    void SwitchMusicVolume(Images images = {});
    /// Mutes a player exactly when its switch is off (muting never stops a clip) and shows the switch on the
    /// images.
    void SetSfxSource(Images images = {});
    void SetMusicSource(Images images = {});
    /// Replaces any child players with two new ones, "sfx" and "music".
    void SetupAudioSource();

protected:
    void Awake() override;

private:
    static void ShowSwitch(Images images, const AudioReachedEventArgs& icons, bool on);
    static void Raise(const std::vector<ChangeHandler>& handlers, const AudioReachedEventArgs& args);

    bool isEnableSfx_ = true;
    bool isEnableMusic_ = true;
};

}  // namespace audio
