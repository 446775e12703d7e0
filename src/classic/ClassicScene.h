#pragma once
// The classic scene "2048/Scenes/MainScene": its builder, registered with the engine.

#include "classic/ClassicHooks.h"

namespace engine {
class Engine;
}

namespace classic {

inline constexpr const char* kSceneName = "2048/Scenes/MainScene";
/// The scene the classic mode's home control returns to.
inline constexpr const char* kHomeSceneName = "main";

/// Registers the builder of the classic scene under its name.
void RegisterClassicScene(engine::Engine& engine, ClassicHooks hooks = {});

}  // namespace classic
