#pragma once
// The shooter scene "main": the play screen (board, bricks, preview, scores, start prompt,
// level-up banner, board coin, floating scores, merge particles, screen shake, tutorial
// overlay), its templates and the shooter's controllers.

namespace engine {
class Engine;
}

namespace core {

inline constexpr const char* kShooterSceneName = "main";

/// Registers the builder of the scene "main" with the engine.
void RegisterShooterScene(engine::Engine& engine);

}  // namespace core
