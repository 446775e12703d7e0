#pragma once
// Every scene of the game, registered by name with the engine.

namespace engine {
class Engine;
}

namespace app {

/// The scene the game opens with.
inline constexpr const char* kFirstScene = "main";

void RegisterScenes(engine::Engine& engine);

}  // namespace app
