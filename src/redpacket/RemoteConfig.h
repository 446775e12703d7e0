#pragma once
// The red-packet document: the cash server base addresses to choose from, and the withdrawal
// amount (read by no flow). Served remotely as "/duvo/redpacket/{version}.json"; a local copy
// stands in while the remote one cannot be had. Here: the record, its packaged copy and the
// reading of a fetched one, with the addresses of both on the player's own server.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace redpacket {

struct RemoteConfig {
    std::vector<std::string> remoteUrl;
    int getCashLimit = 0;
};

void FromJson(const nlohmann::json& object, RemoteConfig& record);
/// The document's JSON text, for the log.
[[nodiscard]] std::string ToJsonText(const RemoteConfig& record);

/// The packaged copy ("Configs/RedPacket"), its servers on the player's server; empty (logged)
/// when the package lacks it.
[[nodiscard]] RemoteConfig PackagedRemoteConfig(engine::Engine& engine);
/// The document fetched from address, its servers as deployed; none when the text is empty, and
/// none (logged) when it cannot be read or names no cash server.
[[nodiscard]] std::optional<RemoteConfig> ReadRemoteConfig(engine::Engine& engine, const std::string& address,
                                                           const std::string& text);

}  // namespace redpacket
