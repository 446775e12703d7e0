// The red packets end to end, as the command line's autoplay meets them: the game starts
// against a real twofold-server on this machine, takes its configuration from it, logs in, is
// granted red packets on big merges and opens them; the server then holds the balance the game
// shows, and a restart of the game is the same installation and the same player. Every dialog
// shows the balance the server holds.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>

#include "ads/AdPlatform.h"
#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/UiEvents.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"
#include "server/ServerFixture.h"
#include "support/AdvertsKit.h"
#include "support/EngineFixture.h"
#include "support/RedPacketScreen.h"
#include "ui/GameModeList.h"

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
    auto autoplay = ui::GameModeList().Find("shooter")->makePlayer(1);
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

using support::redpackets::kLayer;
using support::redpackets::Shown;
using support::redpackets::TextAt;

constexpr server::Fen kBigPacketFen = 12000;  // 120 yuan: enough for a withdrawal of 100

class BalanceShownTest : public RedPacketJourneyTest {
protected:
    BalanceShownTest() = default;
    static server::Settings BigPackets(const std::filesystem::path& dir) {
        server::Settings settings = server::harness::TestSettings(dir);
        settings.policy.minAmount = kBigPacketFen;
        settings.policy.maxAmount = kBigPacketFen;
        return settings;
    }
    /// The game against the server, logged in, on its home screen.
    void StartLoggedIn() {
        support::SetAdFill(engine(), 0);  // no advert comes over the dialogs
        app::RegisterScenes(engine());
        ASSERT_TRUE(app::StartGame(engine(), app::kFirstScene, bigServer_.Url()));
        for (int frame = 0; frame < 90 && !redPackets().isConnectServer(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(redPackets().isConnectServer());
        Settle();
    }
    void Settle(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
        }
    }
    void TapLayer(const std::string& path) {
        Tap(kLayer + path);
        Settle();
    }
    void TypeInto(const std::string& field, const std::string& text) {
        Tap(kLayer + ("FillInfo/Window/" + field + "Input"));
        engine().input().TypeText(text);
        engine().RunFrame();
    }
    /// The balance the server holds for this installation, as the dialogs write it.
    std::string HeldText() {
        server::harness::GameClient sameInstallation(bigServer_,
                                                     redpacket::NetworkManager::GetUDID(engine()));
        const double held = sameInstallation.Login()["sumCash"].get<double>();
        std::ostringstream text;
        text << held;
        return text.str() + "元";
    }

    server::harness::TempDir bigServerDir_;
    server::harness::RunningServer bigServer_{BigPackets(bigServerDir_.path())};
};

TEST_F(BalanceShownTest, EveryDialogShowsTheBalanceTheServerHoldsAfterAnOpenAndAWithdrawal) {
    StartLoggedIn();
    // A big merge asks for a red packet; the player opens it (no video below half a yuan).
    redPackets().CheckRedPacket();
    Settle();
    ASSERT_TRUE(Shown(engine(), "WaitOpen"));
    TapLayer("WaitOpen/Open");
    ASSERT_TRUE(Shown(engine(), "HaveOpen"));
    EXPECT_EQ(HeldText(), "120元");
    EXPECT_EQ(TextAt(engine(), "HaveOpen/CurrRedNum"), "120元");
    EXPECT_EQ(TextAt(engine(), "HaveOpen/AllRedNum"), "余额：" + HeldText()) << "the opened dialog";
    EXPECT_EQ(TextAt(engine(), "GetCash/CashNum"), HeldText()) << "the floating button beside it";

    // Withdraw 100 from the opened dialog.
    TapLayer("HaveOpen/GetCash");
    ASSERT_TRUE(Shown(engine(), "FillInfo"));
    TypeInto("Name", "李雷");
    TypeInto("Acount", "lilei@example.com");
    TypeInto("Phone", "13800138000");
    TapLayer("FillInfo/Window/Submit");
    ASSERT_TRUE(Shown(engine(), "SubInfo"));
    EXPECT_EQ(HeldText(), "20元");
    EXPECT_EQ(TextAt(engine(), "HaveOpen/AllRedNum"), "余额：" + HeldText()) << "after the withdrawal";
    EXPECT_EQ(TextAt(engine(), "GetCash/CashNum"), HeldText());
    TapLayer("SubInfo/Window/Ok");
    TapLayer("HaveOpen/Close");

    // The balance dialog, and its withdraw button, know that 20 are not enough.
    TapLayer("GetCash");
    ASSERT_TRUE(Shown(engine(), "HaveOpen"));
    EXPECT_EQ(TextAt(engine(), "HaveOpen/AllRedNum"), "余额：" + HeldText()) << "the balance dialog";
    TapLayer("HaveOpen/GetCash");
    EXPECT_TRUE(Shown(engine(), "CashTips")) << "below the threshold: the tips, not the form";
    EXPECT_FALSE(Shown(engine(), "FillInfo"));

    // After a restart, before any answer, the stored balance; then the server's.
    MakeEngine();
    support::SetAdFill(engine(), 0);
    app::RegisterScenes(engine());
    ASSERT_TRUE(app::StartGame(engine(), app::kFirstScene, bigServer_.Url()));
    engine().RunFrame();
    EXPECT_EQ(TextAt(engine(), "GetCash/CashNum"), "20元") << "the stored balance until an answer comes";
    for (int frame = 0; frame < 90 && !redPackets().isConnectServer(); ++frame) {
        Frame();
    }
    Settle();
    TapLayer("GetCash");
    EXPECT_EQ(TextAt(engine(), "HaveOpen/AllRedNum"), "余额：" + HeldText());
}

}  // namespace
