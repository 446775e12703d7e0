#pragma once
// The classic mode's record in the game's list of modes (foundation/GameModes.h).

#include <cstddef>

#include "classic/ClassicHooks.h"
#include "foundation/GameModes.h"

namespace classic {

/// The classic mode's entry in the configuration's showGame and showGameBtnText.
inline constexpr std::size_t kShowGameEntry = 0;

/// "classic": its scene (registered with hooks), its player, invariants and state dump, and
/// its home control "Classic".
[[nodiscard]] foundation::GameModeRecord ClassicMode(ClassicHooks hooks = {});

}  // namespace classic
