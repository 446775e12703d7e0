#pragma once
// The shell's part of the shooter scene "main": the screens (home, game over, continue offer,
// pause, achievement, coin-video wait, loading cover, store, rating, pop-up), the settings
// fold-out, the flying coins, the pause control over the play screen, the panel registry and
// the flow controller. Built after the play screen, on a canvas drawn above it.

namespace engine {
class Engine;
}
namespace foundation {
class GameModes;
}

namespace ui {

/// Registers the scene "main" as the game opens it: the play screen, then the shell above it,
/// whose home screen offers the modes (which must outlive the engine's scenes).
void RegisterMainScene(engine::Engine& engine, const foundation::GameModes& modes);

}  // namespace ui
