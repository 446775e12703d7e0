// The red packets end to end, as the command line's autoplay meets them: the game starts
// against a real twofold-server on this machine, takes its configuration from it, logs in, is
// granted red packets on big merges and opens them; the server then holds the balance the game
// shows, and a restart of the game is the same installation and the same player.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

#include "ads/AdPlatform.h"
#include "app/Autoplay.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/UiEvents.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"
#include "server/ServerFixture.h"
#include "support/EngineFixture.h"
#include "support/RedPacketScreen.h"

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

// The withdrawal form's limits are the server's: the longest entries the form takes are read by
// the server (which answers with its own tip here, the balance being short), never refused as sent.
TEST_F(RedPacketJourneyTest, TheLongestEntriesOfTheFormAreOnesTheServerTakes) {
    StartGame();
    const std::string layer = support::redpackets::kLayer;
    // Until the balance button is the player's: logged in, the cover and the start's splash gone.
    const auto reachable = [&] {
        const engine::GameObject* button = engine().Find(layer + "GetCash");
        const engine::GameObject* hit =
            button != nullptr ? engine::UiEvents(engine()).RaycastTop(button->WorldPosition().xy()) : nullptr;
        for (; hit != nullptr; hit = hit->parent()) {
            if (hit == button) {
                return redPackets().isConnectServer();
            }
        }
        return false;
    };
    // The start's splash comes after the configuration: skipped once it offers its skip control.
    platform_admediation::AdNetwork& adverts = ads::AdPlatform::Instance(engine())->network();
    for (int frame = 0; frame < 30 * 8 || (frame < 30 * 20 && !reachable()); ++frame) {
        (void)adverts.Close();
        Frame();
    }
    ASSERT_TRUE(reachable());
    redPackets().playerMoney = 100;  // the form opens at the threshold; the server knows better
    const auto tap = [&](const std::string& path) {
        Tap(layer + path);
        for (int frame = 0; frame < 20; ++frame) {
            Frame();
        }
    };
    tap("GetCash");
    tap("HaveOpen/GetCash");
    ASSERT_TRUE(support::redpackets::Shown(engine(), "FillInfo"));
    const auto type = [&](const std::string& field, const std::string& text) {
        tap("FillInfo/Window/" + field + "Input");
        engine().input().TypeText(text);
        Frame();
    };
    type("Name", std::string(300, 'x'));
    type("Acount", std::string(310, 'a'));
    type("Phone", "13800138000");
    Tap(layer + "FillInfo/Window/Submit");
    std::string tip;
    for (int frame = 0; frame < 60 && tip.empty(); ++frame) {
        Frame();
        tip = support::redpackets::Tip(engine());
    }
    EXPECT_EQ(tip, "余额不足，满100元可以提现") << "the server read the form";
}

}  // namespace
