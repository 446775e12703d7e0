#pragma once
// The start-up hooks of analytics and reporting, run once around the loading of the first
// scene (before any configuration is known).

namespace engine {
class Engine;
}

namespace tracking {

/// Makes the maker's tracker (DuvoDataTracker) and the fan-out (DataTrackingManager), fills
/// the tracker's device description and registers it. Later calls do nothing.
void RegisterMakerTracker(engine::Engine& engine);

/// Makes the error reporter listen to the log (ErrorReport::Install). Later calls do nothing.
void InstallErrorReport(engine::Engine& engine);

/// Both hooks, in the order the game runs them.
void InstallStartupHooks(engine::Engine& engine);

}  // namespace tracking
