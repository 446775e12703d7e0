#pragma once
// What must hold of the shooter after every frame of play, checked in debug builds (the
// command line's runs and the soak): column lists and brick positions agree, a board at rest has
// every brick that is not in flight at its cell and a value the game can show, the descent is never below 0,
// at most one coin is on the board, and a finished game's best score is at least its score.

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace core {

/// What is broken in the running shooter scene; empty when all holds or no shooter runs.
[[nodiscard]] std::vector<std::string> ShooterInvariantFailures(const engine::Engine& engine);

}  // namespace core
