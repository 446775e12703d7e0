#pragma once
// Where the game's services are: one server whose base address every request is made from —
// the configuration document, the cash servers, the red-packet document, the event and error
// reports. The record is packaged as "Configs/Deployment" ({"server": base, then the paths of
// the reports and of the red-packet document}); a server given at start (the --server option,
// EngineOptions::serverUrl) replaces its base whole. Every address the packages hold is a path
// on that base (an absolute one is moved onto it, its path kept), so nothing the game sends
// goes to an address the player did not choose; only a document served from there may name
// other servers.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace config {

struct Deployment {
    static constexpr const char* kResource = "Configs/Deployment";

    std::string server;             ///< base address: "http://127.0.0.1:8787"
    std::string eventReport;        ///< path of the event reports
    std::string errorReport;        ///< path of the error reports
    std::string redPacketDocument;  ///< path of the red-packet document ("{0}": its version)

    /// The record of this engine: the packaged one with the engine's server, if it names one
    /// (logged when the record is missing: then only a given server is reached). Main thread.
    [[nodiscard]] static const Deployment& Get(engine::Engine& engine);
    /// Moves every service to the server at base from now on (a test's own server; the game
    /// names it once, before its services start). An empty base changes nothing.
    static void SetServer(engine::Engine& engine, std::string_view base);

    /// A packaged address on the server: its path and query kept, its scheme and host the
    /// server's. Empty when there is no server.
    [[nodiscard]] std::string Packaged(std::string_view address) const;
    /// Packaged for each address of a list.
    [[nodiscard]] std::vector<std::string> Packaged(const std::vector<std::string>& addresses) const;
    /// An address a served document names: kept when it names its host, else a path on the
    /// server as Packaged.
    [[nodiscard]] std::string Served(std::string_view address) const;
    [[nodiscard]] std::vector<std::string> Served(const std::vector<std::string>& addresses) const;
};

/// Applies the keys present in a JSON object; the others keep their defaults.
void FromJson(const nlohmann::json& object, Deployment& record);

}  // namespace config
