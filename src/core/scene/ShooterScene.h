#pragma once
// The shooter scene "main": the play screen (board, bricks, preview, scores, start prompt,
// level-up banner, board coin, floating scores, merge particles, screen shake, tutorial
// overlay), its templates and the shooter's controllers.

namespace engine {
class Engine;
}

namespace core {

class GameFlow;

inline constexpr const char* kShooterSceneName = "main";

/// Builds the play screen and the shooter's controllers into the running scene; nothing starts
/// until InitShooter.
void BuildShooterScene(engine::Engine& engine);

/// The shooter's start-up, in its order: the skin table, the progress store, the level table,
/// the play controller (answering to flow; null: to no one, the game plays itself to its end)
/// and the tutorial overlay. The board is hidden until the flow shows it.
void InitShooter(engine::Engine& engine, GameFlow* flow);

/// Registers the scene "main" as the play screen alone: built, started, the board shown and a
/// game begun (the tutorial, or the start prompt). The game itself adds its shell on top
/// (ui::RegisterMainScene).
void RegisterShooterScene(engine::Engine& engine);

}  // namespace core
