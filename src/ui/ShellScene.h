#pragma once
// The shell's part of the shooter scene "main": the screens (home, game over, continue offer,
// pause, achievement, coin-video wait, loading cover, store, rating, pop-up), the settings
// fold-out, the flying coins, the pause control over the play screen, the panel registry and
// the flow controller. Built after the play screen, on a canvas drawn above it.

namespace engine {
class Engine;
}

namespace ui {

/// Registers the scene "main" as the game opens it: the play screen, then the shell above it.
void RegisterMainScene(engine::Engine& engine);

}  // namespace ui
