#pragma once
// The game configuration in force, for every reader in the game: the remote record once it is
// in; else the loader's running entry (the packaged copy while the remote one cannot be had);
// else, before the loader has read anything, the packaged copy read directly (the player's
// bucket); else the built-in defaults. The packaged copy matters: its values are what lets the
// game start before, or without, a network answer.

#include <memory>

namespace engine {
class Engine;
}

namespace config {

class GameConfig;

[[nodiscard]] std::shared_ptr<const GameConfig> RunningConfig(engine::Engine& engine);

}  // namespace config
