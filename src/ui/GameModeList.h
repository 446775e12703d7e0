#pragma once
// The game's modes, in the order the home screen shows their controls: the shooter, then the
// classic mode. A new mode is one line here (and its folder with its record).

#include "foundation/GameModes.h"

namespace ui {

/// Made once, on first use; kept for the run.
[[nodiscard]] const foundation::GameModes& GameModeList();

}  // namespace ui
