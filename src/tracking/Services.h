#pragma once
// The analytics fan-out (DataTrackingManager) and the event reporter, made once by the start
// order (ui::MakeGameServices) or by a test that builds a game, after the report server is
// named. The maker's tracker and the error reporter are made by the start-up hooks
// (StartupHooks.h).

namespace engine {
class Engine;
}

namespace tracking {

/// Makes what is missing of the fan-out and the event reporter.
void MakeServices(engine::Engine& engine);

}  // namespace tracking
