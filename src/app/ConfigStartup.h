#pragma once
// Starts loading the game configuration when the game starts: the remote document, with
// the packaged copy while the remote one cannot be had. Once a configuration is in place the
// red packets are set up (RedPacketStartup.h).

#include <string>

namespace engine {
class Engine;
}

namespace app {

/// Starts the loader on a kept host object. A non-empty serverBaseUrl replaces the scheme and
/// host of the configured address (a local server).
void StartConfiguration(engine::Engine& engine, const std::string& serverBaseUrl);

}  // namespace app
