#pragma once
// The configuration values the shooter reads: the published record once the remote document
// is in, else the built-in defaults.

#include <memory>

namespace config {
class GameConfig;
}
namespace engine {
class Engine;
}

namespace core {

[[nodiscard]] std::shared_ptr<const config::GameConfig> RunningConfig(engine::Engine& engine);

}  // namespace core
