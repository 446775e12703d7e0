#pragma once
// The documents the game downloads at start: the configuration document and the remote
// red-packet document (`remoteUrl` and `getCashLimit`).
//
// The configuration is kept in the store as versions (the operator edits it on the page); the
// newest is served. An entry without red-packet server groups of its own (`Urls` absent or
// empty) is served with one group pointing at this server. The configured file is kept as the
// first version of a new database, and as a new version at a start with --config when it differs
// from the newest; its own `Urls` are left out (this server serves its red packets).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "server/cash/CashService.h"
#include "server/cash/Money.h"
#include "server/store/Store.h"

namespace server {

class ConfigDocuments {
public:
    /// Reads the configuration file and keeps it as a version when it should be (above); throws
    /// std::runtime_error naming the file and the fault when it cannot be read or is not an object
    /// with a "configs" array of objects.
    ConfigDocuments(Store& store, const std::filesystem::path& file, bool fileGiven, Fen withdrawalThreshold,
                    const MillisClock& nowMillis);

    /// Points the documents at the server's address (once it is known: after binding).
    void PointAt(const std::string& publicUrl);

    /// The newest version as the game receives it.
    [[nodiscard]] std::string GameConfig() const;
    /// A kept document as the game receives it.
    [[nodiscard]] nlohmann::ordered_json Served(const nlohmann::ordered_json& kept) const;

    /// The red-packet document for a version such as "1.1.0" or "test/1.1.0"; nullopt for
    /// anything that is not a version.
    [[nodiscard]] std::optional<std::string> RedPacket(std::string_view version) const;

private:
    Store& store_;
    Fen withdrawalThreshold_;
    std::string publicUrl_;
    std::string redPacket_;
    mutable std::mutex mutex_;
    mutable std::int64_t servedVersion_ = 0;  ///< the version servedText_ was made of
    mutable std::string servedText_;
};

}  // namespace server
