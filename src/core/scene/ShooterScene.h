#pragma once
// The shooter scene "main": the play screen (board, bricks, preview, scores, start prompt,
// level-up banner, board coin, floating scores, merge particles, screen shake, tutorial
// overlay), its templates and the shooter's controllers.

namespace engine {
class Engine;
}

namespace core {

inline constexpr const char* kShooterSceneName = "main";

/// Builds the play screen and the shooter's controllers into the running scene.
void BuildShooterScene(engine::Engine& engine);

/// Registers the scene "main" as the play screen alone (the game adds its shell on top).
void RegisterShooterScene(engine::Engine& engine);

}  // namespace core
