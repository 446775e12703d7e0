#pragma once
// The foundation's services, made once by the start order (ui::MakeGameServices) or by a test
// that builds a game: the main-thread dispatcher and the debug log switch.

namespace engine {
class Engine;
}

namespace foundation {

/// Makes what is missing of the foundation's services; the ones already made stay.
void MakeServices(engine::Engine& engine);

}  // namespace foundation
