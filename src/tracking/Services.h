#pragma once
// The analytics fan-out (DataTrackingManager), made once by the start order
// (ui::MakeGameServices) or by a test that builds a game. The maker's tracker is made and
// registered with it by the start-up hooks (StartupHooks.h).

namespace engine {
class Engine;
}

namespace tracking {

/// Makes the analytics fan-out unless it is made already.
void MakeServices(engine::Engine& engine);

}  // namespace tracking
