#pragma once
// The red-packet document: the cash server base addresses to choose from, and the withdrawal
// amount (read by no flow). Served remotely as "/duvo/redpacket/{version}.json"; a local copy
// stands in while the remote one cannot be had.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace redpacket {

struct RemoteConfig {
    std::vector<std::string> remoteUrl;
    int getCashLimit = 0;
};

void FromJson(const nlohmann::json& object, RemoteConfig& record);
/// The document's JSON text, for the log.
[[nodiscard]] std::string ToJsonText(const RemoteConfig& record);

}  // namespace redpacket
