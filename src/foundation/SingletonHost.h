#pragma once
// The kept object "Main" that carries the plain single instances (foundation/Singleton.h).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace foundation {

inline constexpr const char* kSingletonHostName = "Main";

/// The object named "Main" (in the scene or among the kept objects); when there is none,
/// a new one kept across scene loads.
engine::GameObject& SingletonHost(engine::Engine& engine);

}  // namespace foundation
