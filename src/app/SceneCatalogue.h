#pragma once
// Every scene of the game, registered by name with the engine: the scene of each mode.

#include "core/scene/ShooterScene.h"
#include "foundation/GameModes.h"
#include "ui/GameModeList.h"

namespace engine {
class Engine;
}

namespace app {

/// The scene the game opens with: the shooter with its shell.
inline constexpr const char* kFirstScene = core::kShooterSceneName;

/// Registers the scene of every mode (modes must outlive the engine's scenes).
void RegisterScenes(engine::Engine& engine, const foundation::GameModes& modes = ui::GameModeList());

}  // namespace app
