#pragma once
// The running shooter game as JSON, for --dump-state: its state, scores, descent, next value,
// shots, coins and the values of each column's bricks.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace core {

/// Null when no shooter game runs.
[[nodiscard]] nlohmann::json ShooterStateDump(engine::Engine& engine);

}  // namespace core
