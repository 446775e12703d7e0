/*
 * Keeps one audio source for effects and one for music, each with an on/off switch held in the
 * preferences. The Get methods read a switch and the Switch methods flip and store it; both then
 * go through SetSfxSource or SetMusicSource, which set the mute, swap the icons and tell the
 * subscribers. SetIsEnableSfx and SetIsEnableMusic alone only remember and store the value. Awake
 * makes the sources, and until then the play methods have nothing to play on.
 */
#include "audio/OldAudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"

namespace audio {

namespace {

// The first clip of that name, or null. The pointer leads into the list, so it must not be kept
// across a change of the list.
const AudioClip* FindClip(const std::vector<AudioClip>& clips, const std::string& name) {
    for (const AudioClip& clip : clips) {
        if (clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace

void OldAudioManager::Awake() {
    PersistentSingleton::Awake();
    // A duplicate of the persistent singleton gets no players of its own.
    if (!isDuplicate()) {
        SetupAudioSource();
    }
}

void OldAudioManager::SetIsEnableSfx(bool on) {
    isEnableSfx_ = on;
    StoreSoundSwitch(engine().prefs(), on);
}

void OldAudioManager::SetIsEnableMusic(bool on) {
    isEnableMusic_ = on;
    engine().prefs().SetInt(kKeyMusic, on ? 1 : 0);
}

void OldAudioManager::GetSfx(Images images) {
    // Without a stored value the switch is on; a stored value other than 1 counts as off.
    isEnableSfx_ = engine().prefs().GetInt(kKeySfx, 1) == 1;
    SetSfxSource(images);
}

void OldAudioManager::GetMusic(Images images) {
    isEnableMusic_ = engine().prefs().GetInt(kKeyMusic, 1) == 1;
    SetMusicSource(images);
}

void OldAudioManager::Initialization() {
    GetSfx();
    GetMusic();
}

void OldAudioManager::PlaySfx(const std::string& sfxName, bool isOneShot) {
    if (const AudioClip* clip = FindClip(listSfx, sfxName)) {
        PlaySfx(*clip, isOneShot);
    }
}

// A clip that is not one-shot loops on the shared effects source, taking the place of the clip set
// there before.
void OldAudioManager::PlaySfx(const AudioClip& clip, bool isOneShot) {
    engine::AudioSource* source = sfxSource.Get();
    if (source == nullptr) {
        return;
    }
    if (isOneShot) {
        source->loop = false;
        source->PlayOneShot(clip.name);
    } else {
        source->clip = clip.name;
        source->loop = true;
        source->Play();
    }
}

void OldAudioManager::PlayMusic(const std::string& musicName, bool isLoop) {
    engine::AudioSource* source = musicSource.Get();
    if (source == nullptr) {
        return;
    }
    // Stops before the lookup, so an unknown name leaves silence and not the previous music.
    source->Stop();
    if (const AudioClip* clip = FindClip(listMusic, musicName)) {
        source->clip = clip->name;
        source->loop = isLoop;
        source->Play();
    }
}

void OldAudioManager::StopMusic() {
    if (engine::AudioSource* source = musicSource.Get()) {
        source->Stop();
    }
}

void OldAudioManager::SwitchSfxVolume(Images images) {
    // The new value must be set first, because SetSfxSource reads isEnableSfx_ for mute and icons.
    SetIsEnableSfx(!isEnableSfx_);
    SetSfxSource(images);
}

void OldAudioManager::SwitchMusicVolume(Images images) {
    SetIsEnableMusic(!isEnableMusic_);
    SetMusicSource(images);
}

void OldAudioManager::SetSfxSource(Images images) {
    if (engine::AudioSource* source = sfxSource.Get()) {
        source->SetMute(!isEnableSfx_);
    }
    if (isOneButtonSelect) {
        if (engine::AudioSource* music = musicSource.Get()) {
            music->SetMute(isEnableSfx_);
        }
    }
    ShowSwitch(images, sfxReachedEventArgs, isEnableSfx_);
    // Raised last, so handlers find the mute and the icons already changed.
    Raise(OnChangeSfxValue, sfxReachedEventArgs);
}

void OldAudioManager::SetMusicSource(Images images) {
    if (engine::AudioSource* source = musicSource.Get()) {
        source->SetMute(!isEnableMusic_);
    }
    ShowSwitch(images, musicReachedEventArgs, isEnableMusic_);
    Raise(OnChangeMusicValue, musicReachedEventArgs);
}

// Child objects that already carry an audio source are dropped, and both references are pointed at
// newly made players.
void OldAudioManager::SetupAudioSource() {
    engine::Engine& e = engine();
    for (const auto& child : gameObject().children()) {
        if (child->GetComponent<engine::AudioSource>() != nullptr) {
            e.Destroy(child.get());
        }
    }
    auto makePlayer = [&](const char* name) {
        engine::GameObject& player = e.CreateObject(name, &gameObject());
        auto& source = player.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        return engine::Ref<engine::AudioSource>(&source);
    };
    sfxSource = makePlayer("sfx");
    musicSource = makePlayer("music");
}

void OldAudioManager::ShowSwitch(Images images, const AudioReachedEventArgs& icons, bool on) {
    for (engine::Image* image : images) {
        if (image != nullptr) {
            image->sprite = on ? icons.spriteOn : icons.spriteOff;
        }
    }
}

void OldAudioManager::Raise(const std::vector<ChangeHandler>& handlers, const AudioReachedEventArgs& args) {
    const std::vector<ChangeHandler> snapshot = handlers;  // a handler may subscribe or unsubscribe
    for (const ChangeHandler& handler : snapshot) {
        if (handler) {
            handler(args);
        }
    }
}

}  // namespace audio
