/*
 * Sets up what a server test needs: a temporary folder, settings with fixed draws, a server on its
 * own thread, and clients that post in the expected form. A test creates the TempDir first, passes
 * its path to TestSettings and the settings to RunningServer, and then makes clients from the
 * running server, which knows its port. Login, EarnRedPacket and Withdraw all go through
 * GameClient::Call, which reports a failed request to GoogleTest and returns the parsed answer.
 */
#include "ServerFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

namespace server::harness {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twofold-server-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the string
    // holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on a failed removal, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

Settings TestSettings(const std::filesystem::path& dir) {
    Settings settings;
    // Port 0 makes the system pick a free port, so tests can run side by side; clients ask the
    // server for the real number.
    settings.port = 0;
    settings.database = dir / "server.sqlite";
    settings.configDocument =
        std::filesystem::path(TWOFOLD_ASSETS_DIR) / "Configs/GameConfig/GameConfig.json";
    settings.seed = 7;
    // No waiting time, a certain grant and equal limits make each packet worth exactly
    // kTestPacketFen, which lets tests state their sums in advance.
    settings.policy.minSecondsBetweenGrants = 0;
    settings.policy.chancePercent = 100;
    settings.policy.minAmount = kTestPacketFen;
    settings.policy.maxAmount = kTestPacketFen;
    return settings;
}

RunningServer::RunningServer(const Settings& settings, const ManualClock* clock) {
    MillisClock now = SystemMillis;
    if (clock != nullptr) {
        // The lambda keeps the pointer, so the clock has to outlive the server.
        now = [clock] { return clock->Now(); };
    }
    server_ = std::make_unique<TwofoldServer>(settings, now);
    thread_ = std::thread([this] { server_->Run(); });
}

RunningServer::~RunningServer() {
    // Stop has to come before join, which waits for Run to return. The join cannot be left out,
    // since destroying a joinable thread terminates the program.
    server_->Stop();
    thread_.join();
}

httplib::Client RunningServer::Client() const {
    httplib::Client client("127.0.0.1", port());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(10));
    return client;
}

std::string FrameReport(const std::string& payload) {
    if (payload.size() + 4 < 32768) {
        return payload + std::string(4, '\0');
    }
    // The length includes the 8 bytes around the payload. The loop below writes its highest byte
    // first, so 40008 becomes 00 00 9C 48.
    const auto size = static_cast<std::uint32_t>(payload.size() + 8);
    std::string frame(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8) {
        frame += static_cast<char>((size >> shift) & 0xFF);
    }
    return frame + payload + std::string(2, '\0');
}

std::string ErrorReportText(const std::string& condition, const std::string& stackTrace,
                            const std::string& version) {
    // The trace follows its marker directly, without the colon that the other fields have.
    return "APPIdentifier:com.twofold.game\nAppVersion:" + version +
           "\nUDID:device-1\nIDFA:android-1\nIMEI:\nTime:2024/5/1 13:05:00\nErrorCondition:" + condition +
           "\nErrorStackTrace" + stackTrace + "\n";
}

GameClient::GameClient(const RunningServer& server, std::string udid)
    : client_(server.Client()), udid_(std::move(udid)) {}

httplib::Result GameClient::Post(const std::string& path, const std::string& json) {
    const httplib::Headers headers = {{"deviceudid", udid_}, {"gamePackage", "com.twofold.game"}};
    return client_.Post(("/" + path).c_str(), headers, json + std::string(4, '\0'), "");
}

nlohmann::json GameClient::Call(const std::string& path, const std::string& json) {
    const httplib::Result result = Post(path, json);
    if (!result) {
        ADD_FAILURE() << path << ": no answer (" << httplib::to_string(result.error()) << ")";
        // A null value is returned after the failure is recorded, so the calling test carries on.
        return {};
    }
    EXPECT_EQ(result->status, 200) << path << ": " << result->body;
    // With exceptions turned off, a body that is not JSON gives a discarded value. A throw here
    // would end the whole program when Call runs on one of the concurrent test threads.
    return nlohmann::json::parse(result->body, nullptr, false);
}

nlohmann::json GameClient::Login() {
    const nlohmann::json body = {
        {"device", "android"}, {"deviceidfa", "android-id"},        {"appversion", "1.0.0"},
        {"deviceudid", udid_}, {"gamePackage", "com.twofold.game"}, {"realGamePackage", "com.twofold.game"}};
    return Call("login", body.dump());
}

nlohmann::json GameClient::EarnRedPacket() {
    // Checking the grant first ties a failure to the ask instead of to the opening that follows.
    EXPECT_EQ(Call("look/ad/v2", R"({"currentPassedID":-1})")["hasRedPacket"], true);
    return Call("cash/v2");
}

nlohmann::json GameClient::Withdraw(double yuan, const std::string& phone) {
    const nlohmann::json body = {{"cashNum", yuan},
                                 {"aliPayAccount", "player@example.com"},
                                 {"phoneNumber", phone},
                                 {"realName", "张三"}};
    return Call("cash/trigger/v2", body.dump());
}

}  // namespace server::harness
