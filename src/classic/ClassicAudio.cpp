/*
 * Copies clip names and switch icons from a JSON resource into the audio manager. Clip lists that
 * already hold something mark the work as done, so it can be called on every entry to the scene.
 */
#include "classic/ClassicAudio.h"

#include "audio/OldAudioManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace classic {

namespace {

constexpr const char* kAudioDataResource = "Json/classicAudio";

}  // namespace

void EnsureAudioManager(engine::Engine& e) {
    audio::OldAudioManager* found = audio::OldAudioManager::Instance(e);
    // One filled list is enough to stop; otherwise a repeated call would append the same names
    // again. If the data gave no clips, the next call reads it once more.
    if (found == nullptr || !found->listSfx.empty() || !found->listMusic.empty()) {
        return;
    }
    audio::OldAudioManager& audio = *found;
    const auto doc = e.resources().LoadJson(kAudioDataResource);
    if (!doc || !doc->is_object()) {
        e.log().Warning(std::string("classic audio data \"") + kAudioDataResource + "\" missing: no sounds");
        return;
    }
    auto clips = [&](const char* key, std::vector<audio::AudioClip>& out) {
        // A missing key or a value that is not an array leaves the list empty without a log line;
        // entries that are not strings are skipped.
        if (const auto it = doc->find(key); it != doc->end() && it->is_array()) {
            for (const auto& name : *it) {
                if (name.is_string()) {
                    out.push_back({name.get<std::string>()});
                }
            }
        }
    };
    auto icons = [&](const char* key, audio::AudioReachedEventArgs& out) {
        if (const auto it = doc->find(key); it != doc->end() && it->is_object()) {
            // A name of another type is no name: the icon keeps none.
            (void)engine::ReadField(*it, "spriteOn", out.spriteOn);
            (void)engine::ReadField(*it, "spriteOff", out.spriteOff);
        }
    };
    clips("listSfx", audio.listSfx);
    clips("listMusic", audio.listMusic);
    icons("sfxReachedEventArgs", audio.sfxReachedEventArgs);
    icons("musicReachedEventArgs", audio.musicReachedEventArgs);
}

}  // namespace classic
