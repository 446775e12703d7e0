#pragma once
// Every scene of the game, registered by name with the engine.

#include "core/scene/ShooterScene.h"

namespace engine {
class Engine;
}

namespace app {

/// The scene the game opens with: the shooter with its shell.
inline constexpr const char* kFirstScene = core::kShooterSceneName;

void RegisterScenes(engine::Engine& engine);

}  // namespace app
