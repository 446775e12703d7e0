/*
 * Plays sound clips through SDL_mixer, giving each started sound a voice id and a mixer channel.
 * The device opens either at once or on a background thread, whose result reaches open_ through a
 * future; loops requested meanwhile wait in waiting_ until Update starts them. A voice counts as
 * live while owners_ still names it for its channel, and later calls check this before they touch
 * the channel. Update has to be called regularly, as waiting loops start nowhere else.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/AlsaMessages.h"

namespace platform_sdl {

namespace {
constexpr int kChannels = 24;
constexpr int kMaxChannels = 96;
// 8 MiB, or 8388608 bytes; a file of exactly this size is still loaded.
constexpr std::uintmax_t kLargestClipFile = 8u << 20;  // the packaged clips are a few tens of KB
}  // namespace

bool SdlAudio::OpenDevice(engine::Log& log) {
    RouteAlsaMessages(&log);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("Sound: no audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.Warning(std::string("Sound: cannot open the mixer, playing silently: ") + Mix_GetError());
        // Undoes the steps above in reverse, because the destructor closes nothing when open_ is
        // false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

std::unique_ptr<SdlAudio> SdlAudio::Open(engine::Resources& resources, engine::Log& log) {
    if (!OpenDevice(log)) {
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(resources, log));
    audio->open_ = true;
    return audio;
}

std::unique_ptr<SdlAudio> SdlAudio::OpenInBackground(engine::Resources& resources, engine::Log& log) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio(resources, log));
    // The task touches only the log and never the player's fields, so open_ needs no lock. The log
    // must outlive the task, which the destructor ensures by waiting for it.
    audio->opening_ = std::async(std::launch::async, [&log] {
        const bool open = OpenDevice(log);
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start must free
        return open;
    });
    return audio;
}

// owners_ has one entry per mixer channel, so its size must match what OpenDevice allocates; 0
// marks a channel without an owner.
SdlAudio::SdlAudio(engine::Resources& resources, engine::Log& log)
    : resources_(resources), log_(log), owners_(kChannels, 0) {}

SdlAudio::~SdlAudio() {
    // Comes first: a task still running could route the ALSA messages to the log again after the
    // next line, or open a device that nobody closes.
    FinishOpening();
    RouteAlsaMessages(nullptr);  // the log may end with this player
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::FinishOpening() {
    if (opening_.valid()) {
        // get() leaves the future invalid, so valid() means elsewhere that the result has not been
        // collected yet.
        open_ = opening_.get();
    }
}

bool SdlAudio::DeviceReady() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        open_ = opening_.get();
    }
    return open_;
}

void SdlAudio::Update() {
    if (waiting_.empty() || !DeviceReady()) {
        return;
    }
    // The list is emptied before the loops start, and each keeps the id Play already handed out,
    // so callers can go on using it.
    for (const Waiting& voice : std::exchange(waiting_, {})) {
        (void)Start(voice.clip, true, voice.volume, voice.muted, voice.id);
    }
}

Mix_Chunk* SdlAudio::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = nullptr;
    if (auto file = resources_.FindFile("Audio/" + name, {".ogg", ".wav"})) {
        // A clip is decoded whole on the main thread: a file far larger than a clip of the game
        // would hold the window for seconds.
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(*file, ec);
        if (!ec && size > kLargestClipFile) {
            log_.Warning("Sound: the clip " + name + " is " + std::to_string(size >> 20) +
                         " MB, more than a clip of the game can be; it is not played");
        } else {
            chunk = Mix_LoadWAV(file->c_str());
            if (chunk == nullptr) {
                log_.Warning("Sound: cannot read clip " + name + ": " + Mix_GetError());
            }
        }
    } else {
        log_.Warning("Sound: no clip named " + name);
    }
    // A failure is stored as null too, so a missing or unreadable clip is searched for and logged
    // only once.
    return clips_[name] = chunk;
}

void SdlAudio::Apply(const Voice& voice) {
    // Volume 0.5 gives level 64 of 128; values outside 0 to 1 are clamped.
    const int level =
        voice.muted ? 0
                    : static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(voice.channel, level);
}

engine::VoiceId SdlAudio::Play(const std::string& clip, bool loop, float volume, bool muted) {
    if (!DeviceReady()) {
        // After DeviceReady returns false, a valid future means the device is still opening; once
        // it has failed, loops are refused as well.
        if (!loop || !opening_.valid()) {
            return 0;  // an effect from before the device opened, or no device at all
        }
        waiting_.push_back({next_, clip, volume, muted});
        return next_++;
    }
    return Start(clip, loop, volume, muted, next_++);
}

engine::VoiceId SdlAudio::Start(const std::string& clip, bool loop, float volume, bool muted,
                                engine::VoiceId id) {
    Mix_Chunk* chunk = Clip(clip);
    if (chunk == nullptr) {
        return 0;
    }
    // The level is set on a free channel before the clip starts there, so a muted voice is never heard.
    int channel = FreeChannel();
    // The channels double when all are busy, 24 to 48 to 96, and then stay there. Existing
    // channels keep their owners, and the next search finds the first new one.
    if (channel < 0 && owners_.size() < static_cast<size_t>(kMaxChannels)) {
        owners_.resize(std::min(owners_.size() * 2, static_cast<size_t>(kMaxChannels)), 0);
        Mix_AllocateChannels(static_cast<int>(owners_.size()));
        channel = FreeChannel();
    }
    if (channel < 0) {
        log_.Info("Sound: no free channel for " + clip);
        return 0;
    }
    const Voice voice{channel, volume, muted};
    Apply(voice);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log_.Warning("Sound: cannot play " + clip + ": " + Mix_GetError());
        return 0;
    }
    // The channel's last owner ended by itself and left its record behind; it is dropped here,
    // when the channel changes hands.
    voices_.erase(owners_[static_cast<size_t>(channel)]);
    owners_[static_cast<size_t>(channel)] = id;
    voices_[id] = voice;
    return id;
}

// Asks the mixer and not owners_, so a channel whose clip has run out is reused without a Stop.
int SdlAudio::FreeChannel() const {
    for (size_t c = 0; c < owners_.size(); ++c) {
        if (Mix_Playing(static_cast<int>(c)) == 0) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

const SdlAudio::Voice* SdlAudio::Find(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    // Channels are reused: if voice 5 ended on channel 2 and voice 9 now plays there, a late call
    // for 5 must not reach 9.
    if (it == voices_.end() || owners_[static_cast<size_t>(it->second.channel)] != voice) {
        return nullptr;
    }
    return &it->second;
}

void SdlAudio::Stop(engine::VoiceId voice) {
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.id == voice; });
    if (const Voice* v = Find(voice)) {
        Mix_HaltChannel(v->channel);
        owners_[static_cast<size_t>(v->channel)] = 0;
    }
    // Also removes the record of a voice that had already ended, for which Find may return null.
    voices_.erase(voice);
}

void SdlAudio::SetMuted(engine::VoiceId voice, bool muted) {
    for (Waiting& w : waiting_) {
        w.muted = w.id == voice ? muted : w.muted;
    }
    if (Find(voice) != nullptr) {
        Voice& v = voices_[voice];
        v.muted = muted;
        Apply(v);
    }
}

// The volume is stored even while the voice is muted; Apply keeps the level at 0, and unmuting
// brings back the latest volume.
void SdlAudio::SetVolume(engine::VoiceId voice, float volume) {
    for (Waiting& w : waiting_) {
        w.volume = w.id == voice ? volume : w.volume;
    }
    if (Find(voice) != nullptr) {
        Voice& v = voices_[voice];
        v.volume = volume;
        Apply(v);
    }
}

bool SdlAudio::IsPlaying(engine::VoiceId voice) const {
    if (std::any_of(waiting_.begin(), waiting_.end(), [voice](const Waiting& w) { return w.id == voice; })) {
        return true;  // it starts when the device opens
    }
    const Voice* v = Find(voice);
    return v != nullptr && Mix_Playing(v->channel) != 0;
}

}  // namespace platform_sdl
