#pragma once
// The player's one sound switch. The shooter keeps it under "AUDIO" and the classic mode under
// "KEY_SFX" (1 on, 0 off); saves rely on both keys, so both are kept and always set together.

#include <string_view>

namespace engine {
class Preferences;
}

namespace audio {

inline constexpr std::string_view kKeyAudio = "AUDIO";
inline constexpr std::string_view kKeySfx = "KEY_SFX";

/// Sets the switch under both keys.
void StoreSoundSwitch(engine::Preferences& prefs, bool on);
/// Read at start: a stored key that says otherwise than `on` (a store from before the two were
/// kept together) is set to it, so that both modes agree from then on.
void SettleSoundSwitch(engine::Preferences& prefs, bool on);

}  // namespace audio
