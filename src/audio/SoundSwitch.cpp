/*
 * Keeps one on/off value in step under two preference keys; settling rewrites both as soon as one
 * stored key differs.
 */
#include "audio/SoundSwitch.h"

#include "engine/prefs/Preferences.h"

namespace audio {

void StoreSoundSwitch(engine::Preferences& prefs, bool on) {
    prefs.SetInt(kKeyAudio, on ? 1 : 0);
    prefs.SetInt(kKeySfx, on ? 1 : 0);
}

void SettleSoundSwitch(engine::Preferences& prefs, bool on) {
    const int value = on ? 1 : 0;
    for (const std::string_view key : {kKeyAudio, kKeySfx}) {
        // Absent keys alone cause no write.
        if (prefs.HasKey(key) && prefs.GetInt(key, -1) != value) {
            StoreSoundSwitch(prefs, on);
            return;
        }
    }
}

}  // namespace audio
