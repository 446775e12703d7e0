#pragma once
// The game's start, in its order, in one place (the executable and the tests start the same way):
//   1. the server, when one is named: every service of the game is reached there; then the
//      game's services are made (ui::MakeGameServices): no lookup makes one;
//   2. around the first scene's loading: the maker's tracker registers with the analytics, the
//      error reporter listens to the log, the first scene is built, and the ad adapter installs
//      the ad manager's pre-splash action;
//   3. the configuration manager (ui::GameConfigManager) is made, kept for the run. On the
//      first frame its start covers the screen before the scene's own start (the flow
//      controller opens the home screen below it), shows a cached splash, starts the analytics
//      and the configuration loader; the rest follows the configuration.

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Starts the game in firstScene (registered); a non-empty serverBaseUrl ("http://127.0.0.1:8787")
/// replaces the deployment's server for every service. False, with a logged error, when the
/// scene is not registered.
[[nodiscard]] bool StartGame(engine::Engine& engine, const std::string& firstScene,
                             const std::string& serverBaseUrl);

}  // namespace app
