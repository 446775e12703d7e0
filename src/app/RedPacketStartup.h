#pragma once
// Sets up the red packets once a configuration is in place (when red packets are on): the
// cash server group drawn once per installation and kept under "UrlsKey", the withdrawal
// threshold of 100 yuan, the package name presented to the server, then the red-packet manager
// initialised with the game's listener and shown.

namespace config {
class GameConfig;
}
namespace engine {
class Engine;
}
namespace redpacket {
class RedPacketListener;
}

namespace app {

inline constexpr const char* kUrlsKey = "UrlsKey";

void StartRedPackets(engine::Engine& engine, const config::GameConfig& config,
                     redpacket::RedPacketListener& listener);

}  // namespace app
