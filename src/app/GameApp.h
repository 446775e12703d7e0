#pragma once
// The composition root: one engine with every scene of the game, run in a window or headless.

#include "app/Options.h"
#include "foundation/GameModes.h"
#include "ui/GameModeList.h"

namespace app {

/// Runs the game with its modes as the options say; returns the process exit status.
int RunGame(const Options& options, const foundation::GameModes& modes = ui::GameModeList());

}  // namespace app
