#pragma once
// What must hold of the classic mode after every frame, checked in debug builds: tiles on
// distinct cells with power-of-two values the board can hold, a tile on screen for every tile
// of a board at rest, and a best score at least the running score.

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace classic {

/// What is broken in the running classic scene; empty when all holds or no classic game runs.
[[nodiscard]] std::vector<std::string> ClassicInvariantFailures(engine::Engine& engine);

}  // namespace classic
