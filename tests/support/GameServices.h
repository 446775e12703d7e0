#pragma once
// The services a test that builds a game makes before it opens a scene, as the start order
// does (ui::MakeGameServices): a lookup never makes one. MakeModeServices makes what a mode's
// scene needs without the shell (the core and classic tests); the shell's tests call
// ui::MakeGameServices itself.

#include "ads/Services.h"
#include "audio/OldAudioManager.h"
#include "engine/core/Engine.h"
#include "foundation/Services.h"
#include "localization/Localization.h"
#include "tracking/Services.h"

namespace support {

/// The services below the modes, in the start order's order.
inline void MakeModeServices(engine::Engine& engine) {
    foundation::MakeServices(engine);
    (void)localization::Localization::Make(engine);
    (void)audio::OldAudioManager::Make(engine);
    tracking::MakeServices(engine);
    ads::MakeServices(engine);
}

}  // namespace support
