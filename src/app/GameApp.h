#pragma once
// The composition root: one engine with every scene of the game, run in a window or headless.

#include "app/Options.h"

namespace app {

/// Runs the game as the options say; returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
