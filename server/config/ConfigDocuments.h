#pragma once
// The documents the game downloads at start: the configuration document (the configured
// file, with every entry's red-packet server groups `Urls` pointing at this server) and the
// remote red-packet document (`remoteUrl` and `getCashLimit`), both ready to send.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "server/cash/Money.h"

namespace server {

class ConfigDocuments {
public:
    /// Reads the configuration document; throws std::runtime_error naming the file and the
    /// fault when it cannot be read or is not an object with a "configs" array of objects.
    ConfigDocuments(const std::filesystem::path& file, Fen withdrawalThreshold);

    /// Points both documents at the server's address (once it is known: after binding).
    void PointAt(const std::string& publicUrl);

    [[nodiscard]] const std::string& GameConfig() const { return gameConfig_; }

    /// The red-packet document for a version such as "1.1.0" or "test/1.1.0"; nullopt for
    /// anything that is not a version.
    [[nodiscard]] std::optional<std::string> RedPacket(std::string_view version) const;

private:
    nlohmann::ordered_json document_;
    Fen withdrawalThreshold_;
    std::string gameConfig_;
    std::string redPacket_;
};

}  // namespace server
