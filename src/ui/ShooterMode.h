#pragma once
// The shooter's record in the game's list of modes (foundation/GameModes.h). The shooter is
// played in the scene "main" under the shell, so its record is the shell's.

#include <cstddef>

#include "foundation/GameModes.h"

namespace ui {

/// The shooter's entry in the configuration's showGame and showGameBtnText.
inline constexpr std::size_t kShooterShowGameEntry = 1;

/// "shooter": the scene "main" with its shell, its player, invariants and state dump, and its
/// home control "Play".
[[nodiscard]] foundation::GameModeRecord ShooterMode();

}  // namespace ui
