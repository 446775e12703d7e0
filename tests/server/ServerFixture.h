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
#include "server/store/Store.h"
#include "support/ChildProcess.h"
#include "support/PostgresCluster.h"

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
    void Set(std::int64_t ms) { now_ = ms; }

private:
    std::atomic<std::int64_t> now_{1'700'000'000'000};
};

/// From now on the tests of this executable keep their databases in this cluster.
void UsePostgres(support::PostgresCluster& cluster);
/// Whether they do.
[[nodiscard]] bool OnPostgres();

/// Where a test keeps a database of its own: server.sqlite in `dir`, or a new database of the
/// PostgreSQL cluster.
[[nodiscard]] std::string TestDatabase(const std::filesystem::path& dir);

/// Settings for a test: any free loopback port, a database of its own (in `dir` on SQLite),
/// the packaged configuration document, and a policy that grants every ask at once with fixed
/// draws.
[[nodiscard]] Settings TestSettings(const std::filesystem::path& dir);

/// The database of these settings, opened beside the server.
[[nodiscard]] std::unique_ptr<Store> OpenTestStore(const Settings& settings);
/// What the database of these settings holds so far.
[[nodiscard]] DashboardTotals StoredTotals(const Settings& settings);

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

/// The real twofold-server executable with these settings, in a process of its own, until
/// it is stopped or killed.
class ServerProcess {
public:
    /// Starts it and waits until it accepts connections; a failure to start fails the test.
    explicit ServerProcess(const Settings& settings);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// Ends it at once, as a crash or a power cut would.
    void Kill() { process_->Kill(); }
    /// Asks it to stop (SIGTERM); whether it ended well.
    bool Stop() { return process_->Stop().status == 0; }

private:
    TempDir files_;
    std::unique_ptr<support::ChildProcess> process_;
    int port_ = 0;
};

/// The report frame of a payload: short below 32768 bytes with its trailer, long above.
[[nodiscard]] std::string FrameReport(const std::string& payload);

/// An error report text as the game writes it.
[[nodiscard]] std::string ErrorReportText(const std::string& condition, const std::string& stackTrace,
                                          const std::string& version = "1.0.0");

/// One installation of the game talking to the server.
class GameClient {
public:
    GameClient(int port, std::string udid);
    GameClient(const RunningServer& server, std::string udid) : GameClient(server.port(), std::move(udid)) {}

    /// Posts `json` with the four zero bytes and the game's headers.
    httplib::Result Post(const std::string& path, const std::string& json);
    /// Posts and expects 200: the answer's JSON.
    nlohmann::json Call(const std::string& path, const std::string& json = "{}");

    /// Logs in from the device of that identity (the event reports' "idfa").
    nlohmann::json Login(const std::string& deviceIdfa = "android-id");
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
