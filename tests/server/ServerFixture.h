#pragma once
// A real twofold-server on a free loopback port with its own temporary database, and a
// client that speaks to it the way the game does: JSON bodies followed by four zero bytes,
// the "deviceudid" and "gamePackage" headers, reports in their frames.

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/Settings.h"
#include "server/TwofoldServer.h"

namespace server::harness {

/// A folder that is removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// A clock the test moves by hand.
class ManualClock {
public:
    [[nodiscard]] std::int64_t Now() const { return now_.load(); }
    void Advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_{1'700'000'000'000};
};

/// Settings for a test: any free loopback port, the database in `dir`, the packaged
/// configuration document, and a policy that grants every ask at once with fixed draws.
[[nodiscard]] Settings TestSettings(const std::filesystem::path& dir);

class RunningServer {
public:
    explicit RunningServer(const Settings& settings, const ManualClock* clock = nullptr);
    ~RunningServer();
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    [[nodiscard]] int port() const { return server_->port(); }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port()); }
    [[nodiscard]] httplib::Client Client() const;

private:
    std::unique_ptr<TwofoldServer> server_;
    std::thread thread_;
};

/// The report frame of a payload: short below 32768 bytes with its trailer, long above.
[[nodiscard]] std::string FrameReport(const std::string& payload);

/// An error report text as the game writes it.
[[nodiscard]] std::string ErrorReportText(const std::string& condition, const std::string& stackTrace,
                                          const std::string& version = "1.0.0");

/// One installation of the game talking to the server.
class GameClient {
public:
    GameClient(const RunningServer& server, std::string udid);

    /// Posts `json` with the four zero bytes and the game's headers.
    httplib::Result Post(const std::string& path, const std::string& json);
    /// Posts and expects 200: the answer's JSON.
    nlohmann::json Call(const std::string& path, const std::string& json = "{}");

    nlohmann::json Login();
    /// Asks for a red packet and opens it; the "cash/v2" answer.
    nlohmann::json EarnRedPacket();
    nlohmann::json Withdraw(double yuan, const std::string& phone = "13800138000");

    [[nodiscard]] const std::string& udid() const { return udid_; }

private:
    httplib::Client client_;
    std::string udid_;
};

/// Red packets of a fixed amount: the policy's range is one value.
inline constexpr Fen kTestPacketFen = 2500;

}  // namespace server::harness
