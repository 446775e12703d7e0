// The red packets end to end, as the command line's autoplay meets them: the game starts
// against a real twofold-server on this machine, takes its configuration from it, logs in, is
// granted red packets on big merges and opens them; the server then holds the balance the game
// shows, and a restart of the game is the same installation and the same player.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"
#include "server/ServerFixture.h"
#include "support/EngineFixture.h"

namespace {

constexpr server::Fen kPacketFen = 30;  // 0.30 yuan: two open without a video, the rest after one

class RedPacketJourneyTest : public support::EngineFixture {
protected:
    RedPacketJourneyTest() : EngineFixture({.seed = 1, .dataFolder = true}) {}

    /// The game as the command line starts it, against the server.
    void StartGame() {
        MakeEngine();
        app::RegisterScenes(engine());
        ASSERT_TRUE(app::StartGame(engine(), app::kFirstScene, server_.Url()));
    }
    /// One frame of the headless loop: the answers of the requests sent are waited for.
    void Frame() {
        engine().http().WaitIdle(std::chrono::seconds(6));
        engine().RunFrame();
    }
    redpacket::RedPacketManager& redPackets() { return *redpacket::RedPacketManager::Instance(engine()); }

    static server::Settings Settings(const std::filesystem::path& dir) {
        server::Settings settings = server::harness::TestSettings(dir);
        settings.policy.minAmount = kPacketFen;
        settings.policy.maxAmount = kPacketFen;
        return settings;
    }

    server::harness::TempDir serverDir_;
    server::harness::RunningServer server_{Settings(serverDir_.path())};
};

TEST_F(RedPacketJourneyTest, AutoplayOpensItsRedPacketsAndTheServerKeepsThePlayersBalance) {
    StartGame();
    auto autoplay = app::MakeAutoPlayer("shooter", 1);
    std::optional<std::string> line;
    for (long long frame = 0; !line && frame < 30LL * 60 * 20; ++frame) {
        line = autoplay->Step(engine());
        Frame();
    }
    ASSERT_TRUE(line.has_value());
    const nlohmann::json game = nlohmann::json::parse(*line);
    // Above half a yuan the listener asks for a video first; the local network has one to show.
    const int opened = game["redPackets"].get<int>();
    EXPECT_GT(opened, 2) << *line;
    const double balance = 0.3 * opened;
    EXPECT_NEAR(game["cash"].get<double>(), balance, 1e-6) << *line;

    const std::string udid = redpacket::NetworkManager::GetUDID(engine());
    const int player = redPackets().playerId;
    ASSERT_GT(player, 0);
    server::harness::GameClient sameInstallation(server_, udid);
    const nlohmann::json held = sameInstallation.Login();
    EXPECT_EQ(held["id"], player);
    EXPECT_NEAR(held["sumCash"].get<double>(), balance, 1e-6);

    // The buttons stand on the screen, where the screens put them.
    const engine::Vec3 at = redPackets().views.getAD->WorldPosition();
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, engine().input().screenSize().x);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, engine().input().screenSize().y);

    // A restart: the same installation, logged in as the same player, the balance on show.
    StartGame();
    for (int frame = 0; frame < 90 && !redPackets().isConnectServer(); ++frame) {
        Frame();
    }
    EXPECT_EQ(redpacket::NetworkManager::GetUDID(engine()), udid);
    EXPECT_EQ(redPackets().playerId, player);
    EXPECT_NEAR(redPackets().playerMoney, balance, 1e-5);
}

}  // namespace
