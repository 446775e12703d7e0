#pragma once
// The classic scene "2048/Scenes/MainScene": its builder, registered with the engine.

#include "classic/ClassicHooks.h"

namespace engine {
class Engine;
}

namespace classic {

/// Registers the builder of the classic scene under its name.
void RegisterClassicScene(engine::Engine& engine, ClassicHooks hooks = {});

}  // namespace classic
