#pragma once
// Starts loading the game configuration once the first scene is built: the remote document,
// with the packaged copy while the remote one cannot be had. Advertising follows it: its early
// work (the cached record's splash) at once, the banner and the networks once a configuration
// is in place; the red packets are set up then too (RedPacketStartup.h).

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// The ad manager's early work, the analytics, then the loader on a kept host object. A
/// non-empty serverBaseUrl replaces the scheme and host of the configured address (a local
/// server). Call it after UparpuAdAdapter::afterSceneLoad, so a cached splash can show.
void StartConfiguration(engine::Engine& engine, const std::string& serverBaseUrl);

}  // namespace app
