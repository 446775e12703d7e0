#pragma once
// The server's settings, from its command line: where it listens, where it keeps its data,
// the configuration document it serves, and the policy by which it grants red packets.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/analytics/AdFormats.h"
#include "server/cash/Money.h"
#include "server/http/HttpServer.h"

namespace server {

struct GrantPolicy {
    /// Least time between two red packets granted to one player.
    std::int64_t minSecondsBetweenGrants = 30;
    /// Chance, in percent, that an allowed ask is granted a red packet.
    int chancePercent = 60;
    /// Amount of a red packet, drawn evenly from this range (both ends included).
    Fen minAmount = 30;
    Fen maxAmount = 200;
    /// A withdrawal needs at least this much, and a balance that covers it.
    Fen withdrawalThreshold = 100 * kFenPerYuan;
    /// Turntable spins a new player starts with.
    int turntableSpins = 3;
};

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8787;       ///< 0: any free port
    std::string database;  ///< an SQLite file or a postgresql:// URI; empty: DefaultDatabasePath()
    std::filesystem::path configDocument;  ///< empty: DefaultConfigDocument()
    std::string publicUrl;                 ///< empty: the listen address
    std::filesystem::path portFile;        ///< written once the server accepts connections
    /// What one connection may hold (its uncappedPeers are the fronts: requests that come
    /// through them may also read the dashboard).
    HttpLimits http;
    std::optional<std::uint64_t> seed;  ///< seeds the grant draws (tests)
    GrantPolicy policy;
    std::filesystem::path playFolder;         ///< the browser build served at /play/; empty: none
    std::vector<std::string> allowedOrigins;  ///< pages elsewhere whose game this server answers
    /// What the operator's page estimates a thousand impressions of each advert format earn.
    AdPrices adPrices{};
    /// The operator's token for changes on the page; empty: a new one each start.
    std::string adminToken;
    bool configGiven = false;  ///< --config named the document (else the packaged one is used)
    bool help = false;
};

[[nodiscard]] std::string UsageText();

/// The settings from the arguments (without the program name); nullopt and a message in
/// error for anything unknown or out of range.
[[nodiscard]] std::optional<Settings> ParseSettings(const std::vector<std::string>& args, std::string& error);

/// twofold-server.sqlite in the game's data folder ($XDG_DATA_HOME/twofold or
/// ~/.local/share/twofold); empty when neither variable names a folder.
[[nodiscard]] std::filesystem::path DefaultDatabasePath();

/// The game's packaged configuration document: the one installed with the server, else the one
/// under ./assets when there is one, else the one in the source tree the server was built from.
[[nodiscard]] std::filesystem::path DefaultConfigDocument();

/// The address that the served documents point the game at: publicUrl when set, else
/// "http://HOST:PORT" of the listen address (a wildcard host becomes 127.0.0.1).
[[nodiscard]] std::string PublicUrl(const Settings& settings, int boundPort);

}  // namespace server
