// The game against servers that fail as networks fail (support/FaultServer.h), for each of its
// clients, in both modes: a frame never waits on the network (as in a window), a headless run
// stays bounded, and nothing of the player's progress is lost.
//
// The clients: the configuration loader (its server fails), the event and error reports, and the
// cash protocol of the red packets (for these two, the configuration that switches them on is
// served, and their own requests fail).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/SceneCatalogue.h"
#include "app/StartUp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/prefs/Preferences.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"
#include "server/ServerFixture.h"
#include "server/Settings.h"
#include "server/TwofoldServer.h"
#include "support/AdvertsKit.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"
#include "support/FaultServer.h"
#include "support/GameProcess.h"
#include "support/RedPacketScreen.h"
#include "support/TempDir.h"
#include "tracking/report/HttpReport.h"
#include "ui/GameModeList.h"

namespace {

using support::Fault;

enum class Client { Configuration, Reports, CashProtocol };

std::string Packaged(const std::string& path) {
    std::ifstream in(std::string(TWOFOLD_ASSETS_DIR) + "/" + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The packaged configuration with its red packets on and every cash server group naming the
/// fault server itself.
std::string ConfigWithTheCashServerHere() {
    nlohmann::ordered_json document =
        nlohmann::ordered_json::parse(Packaged("Configs/GameConfig/GameConfig.json"));
    for (auto& entry : document["configs"]) {
        entry["openCashRed"] = true;
        entry["Urls"] =
            nlohmann::ordered_json::array({{{"urls", {std::string(support::FaultServer::kOwnBaseUrl)}}}});
    }
    return document.dump();
}

/// The server of a test: every path fails, or only the client's own paths fail beside a working
/// configuration.
std::unique_ptr<support::FaultServer> MakeServer(Fault fault, Client client) {
    support::FaultServer::Routes routes;
    if (client == Client::Reports) {
        routes.answered["/config"] = Packaged("Configs/GameConfig/GameConfig.json");
    } else if (client == Client::CashProtocol) {
        routes.answered["/config"] = ConfigWithTheCashServerHere();
    }
    return std::make_unique<support::FaultServer>(fault, std::move(routes));
}

/// The requests that show the client reached the server (the refusing configuration server is
/// never reached, so it has none).
int RequestsOfTheClient(const support::FaultServer& server, Client client) {
    switch (client) {
        case Client::Configuration:
            return 0;
        case Client::Reports:
            return server.RequestsTo("/event") + server.RequestsTo("/MusicError");
        case Client::CashProtocol:
            return server.RequestsTo("/login");
    }
    return 0;
}

/// The state dump (--dump-state) of one frame of the game started again on the data folder.
std::string StateAtTheNextStart(const std::filesystem::path& data) {
    const std::filesystem::path dump = data / "state.json";
    const support::GameRun next =
        support::RunGame({"--headless", "--frames", "1", "--data-dir", data.string(), "--server",
                          support::DeadBaseUrl(), "--dump-state", dump.string()});
    EXPECT_EQ(next.status, 0) << next.err;
    std::ifstream in(dump);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Fault kFaults[] = {Fault::Refuse,     Fault::Reset, Fault::ServerError, Fault::Garbage,
                         Fault::Unreadable, Fault::Huge,  Fault::Drip,        Fault::Silent};

struct FaultCase {
    Fault fault;
    Client client;
    const char* mode;
};

std::string CaseLabel(const ::testing::TestParamInfo<FaultCase>& info) {
    const char* const clients[] = {"configuration", "reports", "cashProtocol"};
    return std::string(support::FaultName(info.param.fault)) + "_" +
           clients[static_cast<int>(info.param.client)] + "_" + info.param.mode;
}

constexpr Client kClients[] = {Client::Configuration, Client::Reports, Client::CashProtocol};

std::vector<FaultCase> AllCases() {
    std::vector<FaultCase> cases;
    for (const Fault fault : kFaults) {
        for (const Client client : kClients) {
            for (const char* mode : {"shooter", "classic"}) {
                cases.push_back({fault, client, mode});
            }
        }
    }
    return cases;
}

// The game as its window runs it: frame after frame, without waiting for answers.
class FramesDoNotWait : public support::EngineFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FramesDoNotWait, OnAFailingServer) {
    const FaultCase& c = GetParam();
    const auto server = MakeServer(c.fault, c.client);
    engine::Engine& game = engine();
    app::RegisterScenes(game);
    const foundation::GameModeRecord& mode = *ui::GameModeList().Find(c.mode);
    const auto player = mode.makePlayer(1000);
    ASSERT_TRUE(app::StartGame(game, mode.scene, server->baseUrl()));
    std::chrono::duration<double> longest{};
    for (int frame = 0; frame < 300; ++frame) {
        player->Step(game);
        const auto start = std::chrono::steady_clock::now();
        game.RunFrame();
        longest = std::max<std::chrono::duration<double>>(longest, std::chrono::steady_clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // answers come while frames go on
    }
    // A frame takes well under a millisecond here; one that waited on a request would take seconds.
    EXPECT_LT(longest.count(), 1.0);
    if (c.client != Client::Configuration) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (RequestsOfTheClient(*server, c.client) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GT(RequestsOfTheClient(*server, c.client), 0) << "the client reached the server";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FramesDoNotWait, ::testing::ValuesIn(AllCases()), CaseLabel);

// A run without a window waits for answers, within one budget for the whole run.
class HeadlessRunsStayBounded : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HeadlessRunsStayBounded, AndKeepWhatWasPlayed) {
    const FaultCase& c = GetParam();
    const auto server = MakeServer(c.fault, c.client);
    const support::TempDir data("faults");
    const support::GameRun run =
        support::RunGame({"--headless", "--autoplay", "2", "--mode", c.mode, "--seed", "4", "--data-dir",
                          data.path().string(), "--server", server->baseUrl()},
                         std::chrono::seconds(120));
    ASSERT_EQ(run.status, 0) << run.err;
    if (c.client != Client::Configuration) {
        EXPECT_GT(RequestsOfTheClient(*server, c.client), 0) << "the client reached the server";
    }
    // The network's share of a run is five seconds at most; the two games take far less.
    EXPECT_LT(run.seconds, 60.0);
    const std::regex line("\\{\"game\":([12]),.*\"best\":([0-9]+),.*");
    std::smatch last;
    int games = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), line); it != std::sregex_iterator();
         ++it) {
        ++games;
        last = *it;
    }
    ASSERT_EQ(games, 2) << run.out;
    // Nothing is lost: the next start shows the best score of the lines.
    const std::string state = StateAtTheNextStart(data.path());
    const std::string key = std::string(c.mode) == "classic" ? "\"HighScore\": " : "\"MAXSCORE\": ";
    EXPECT_NE(state.find(key + last[2].str()), std::string::npos) << state;
}

std::vector<FaultCase> ProcessCases() {
    std::vector<FaultCase> cases;
    int i = 0;
    for (const Fault fault : kFaults) {
        for (const Client client : kClients) {
            cases.push_back({fault, client, i++ % 2 == 0 ? "shooter" : "classic"});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Faults, HeadlessRunsStayBounded, ::testing::ValuesIn(ProcessCases()), CaseLabel);

// A cash server that answers every request with a page that is no answer (a captive portal), or
// that refuses every connection: the game asks it by itself at most once in five seconds of play,
// less and less often, and the player it knew and their balance stay as they were.
TEST(AFailingCashServer, IsAskedRarelyAndForgetsNoPlayer) {
    for (const Fault fault : {Fault::Unreadable, Fault::Refuse}) {
        SCOPED_TRACE(support::FaultName(fault));
        const auto server = MakeServer(fault, Client::CashProtocol);
        const support::TempDir data("storm");
        {
            const auto earlier = support::MakeEngine({}, data.path());
            earlier->prefs().SetString("PlayerId", "42");
            earlier->prefs().SetFloat("42PlayerMoney", 12.5f);
            earlier->prefs().Commit();
        }
        const support::GameRun run =
            support::RunGame({"--headless", "--autoplay", "3", "--seed", "4", "--data-dir",
                              data.path().string(), "--server", server->baseUrl()});
        ASSERT_EQ(run.status, 0) << run.err;
        double minutes = 0;
        const std::regex frames("\"frames\":([0-9]+)");
        for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), frames);
             it != std::sregex_iterator(); ++it) {
            minutes += std::stod((*it)[1].str()) / (30 * 60);
        }
        ASSERT_GT(minutes, 3.0) << run.out;
        int cash = 0;
        for (const std::string& path : server->requests()) {
            cash += path == "/login" || path.starts_with("/look") || path.starts_with("/cash") ? 1 : 0;
        }
        // A login and the ask behind it at most every five seconds.
        EXPECT_LE(server->RequestsTo("/login"), minutes * 12 + 1) << minutes << " minutes";
        EXPECT_LE(cash, 2 * (minutes * 12 + 1)) << minutes << " minutes";
        if (fault == Fault::Unreadable) {
            EXPECT_GT(server->RequestsTo("/login"), 0) << "the server was asked";
            const std::regex unreadable("The cash server's answer to \"login\" cannot be read");
            EXPECT_EQ(std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), unreadable),
                                    std::sregex_iterator()),
                      1)
                << "said once: " << run.err;
        }

        const nlohmann::json state = nlohmann::json::parse(StateAtTheNextStart(data.path()));
        EXPECT_EQ(state["store"]["PlayerId"], "42");
        EXPECT_FLOAT_EQ(state["store"]["42PlayerMoney"].get<float>(), 12.5f);
    }
}

}  // namespace

namespace {

// The fault the cash protocol's withdrawals must survive: the request reaches the server and is
// applied, and its answer is lost on the way back. Shown here with a report.
TEST(AnswerLostAfterTheServerApplied, TheRequestIsStoredOnceAndTheClientSeesAFailure) {
    const support::TempDir dir("applied");
    server::Settings settings;
    settings.port = 0;
    settings.database = dir / "server.sqlite";
    settings.configDocument = std::string(TWOFOLD_ASSETS_DIR) + "/Configs/GameConfig/GameConfig.json";
    server::TwofoldServer reference(settings);
    std::thread serving([&reference] { reference.Run(); });
    const std::string upstream = "http://127.0.0.1:" + std::to_string(reference.port());
    for (const Fault fault : {Fault::Reset, Fault::Silent, Fault::Garbage}) {
        SCOPED_TRACE(support::FaultName(fault));
        support::FaultServer proxy(fault,
                                   {.answered = {}, .upstream = upstream, .failedAfterUpstream = {"/event"}});
        engine::Log log;
        log.SetEcho(false);
        engine::CurlHttpClient http(1, log);
        engine::HttpRequest request;
        request.method = "POST";
        request.url = proxy.baseUrl() + "/event";
        request.body =
            tracking::HttpReport::Frame(R"({"eventName":"Applied","userInfo":{},"parameters":{}})");
        request.timeoutMs = 1000;
        std::promise<engine::HttpResponse> answered;
        http.Send(request,
                  [&answered](engine::HttpResponse response) { answered.set_value(std::move(response)); });
        EXPECT_FALSE(answered.get_future().get().ok()) << "the client cannot know it was applied";
    }
    reference.Stop();
    serving.join();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(settings.database.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM events WHERE name = 'Applied'", -1, &count, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 3) << "each request once";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

}  // namespace

namespace {

using support::redpackets::kLayer;
using support::redpackets::Shown;
using support::redpackets::TextAt;
using support::redpackets::Tip;

constexpr const char* kWithdrawalPath = "/cash/trigger/v2";
constexpr server::Fen kStartBalanceFen = 250 * server::kFenPerYuan;  // enough for two withdrawals

/// A player of this installation withdraws from the game against the reference server behind a
/// fault server that applies each withdrawal upstream and then loses its answer.
class AWithdrawalWhoseAnswerIsLost : public support::EngineFixture,
                                     public ::testing::WithParamInterface<Fault> {
protected:
    AWithdrawalWhoseAnswerIsLost() : EngineFixture({.seed = 1, .dataFolder = true}) {}

    static server::Settings Settings(const std::filesystem::path& dir) {
        server::Settings settings = server::harness::TestSettings(dir);
        settings.policy.minAmount = kStartBalanceFen;
        settings.policy.maxAmount = kStartBalanceFen;
        return settings;
    }

    /// The game as the command line starts it, against the fault server, until it is logged in.
    void StartGame() {
        support::SetAdFill(engine(), 0);  // no advert comes over the red packets' dialogs
        app::RegisterScenes(engine());
        ASSERT_TRUE(app::StartGame(engine(), app::kFirstScene, proxy_.baseUrl()));
        for (int frame = 0; frame < 90 && !redPackets().isConnectServer(); ++frame) {
            Frame();
        }
        ASSERT_TRUE(redPackets().isConnectServer());
        RunSeconds(1);  // the home screen's pops end
    }
    /// One frame of the headless loop: the answers of the requests sent are waited for.
    void Frame() {
        engine().http().WaitIdle(std::chrono::seconds(6));
        engine().RunFrame();
    }
    void TapLayer(const std::string& path) {
        Tap(kLayer + path);
        RunSeconds(0.6f);
    }
    /// Taps a field of the form and types into it.
    void TypeInto(const std::string& field, const std::string& text) {
        Tap(kLayer + ("FillInfo/Window/" + field + "Input"));
        engine().input().TypeText(text);
        engine().RunFrame();
    }
    redpacket::RedPacketManager& redPackets() { return *redpacket::RedPacketManager::Instance(engine()); }

    /// What the server holds for the player: its withdrawals and its balance.
    struct Held {
        int withdrawals = 0;
        server::Fen withdrawn = 0;
        server::Fen balance = -1;
    };
    [[nodiscard]] Held HeldFor(int playerId) const {
        Held held;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((serverDir_.path() / "server.sqlite").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "the server's database cannot be read";
            sqlite3_close(db);
            return held;
        }
        sqlite3_stmt* row = nullptr;
        const int prepared =
            sqlite3_prepare_v2(db,
                               "SELECT (SELECT COUNT(*) FROM withdrawals WHERE player_id = ?1),"
                               " (SELECT COALESCE(SUM(amount_fen), 0) FROM withdrawals WHERE player_id = ?1),"
                               " (SELECT balance_fen FROM players WHERE id = ?1)",
                               -1, &row, nullptr);
        if (prepared == SQLITE_OK && sqlite3_bind_int(row, 1, playerId) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW) {
            held = {sqlite3_column_int(row, 0), sqlite3_column_int64(row, 1), sqlite3_column_int64(row, 2)};
        } else {
            ADD_FAILURE() << "the server's database cannot be queried: " << sqlite3_errmsg(db);
        }
        sqlite3_finalize(row);
        sqlite3_close(db);
        return held;
    }

    server::harness::TempDir serverDir_;
    server::harness::RunningServer server_{Settings(serverDir_.path())};
    support::FaultServer proxy_{GetParam(),
                                {.answered = {{"/config", ConfigWithTheCashServerHere()}},
                                 .upstream = server_.Url(),
                                 .failedAfterUpstream = {kWithdrawalPath}}};
};

TEST_P(AWithdrawalWhoseAnswerIsLost, IsAppliedOnceAndThePlayerIsToldItFailed) {
    // The installation's earlier play left it a red packet's worth on the server.
    server::harness::GameClient earlier(server_, redpacket::NetworkManager::GetUDID(engine()));
    earlier.Login();
    earlier.EarnRedPacket();
    StartGame();
    const int player = redPackets().playerId;
    ASSERT_EQ(TextAt(engine(), "GetCash/CashNum"), "250元");

    // The balance dialog, its withdraw button, the form filled in and submitted.
    TapLayer("GetCash");
    TapLayer("HaveOpen/GetCash");
    ASSERT_TRUE(Shown(engine(), "FillInfo"));
    TypeInto("Name", "李雷");
    TypeInto("Acount", "lilei@example.com");
    TypeInto("Phone", "13800138000");
    Tap(kLayer + std::string("FillInfo/Window/Submit"));
    for (int frame = 0; frame < 5; ++frame) {
        Frame();  // the failure, however long it takes, and its tip
    }

    EXPECT_EQ(Tip(engine()), "网络连接失败!");
    EXPECT_FALSE(Shown(engine(), "SubInfo")) << "no order was confirmed";
    EXPECT_TRUE(Shown(engine(), "FillInfo")) << "the form stays open";
    EXPECT_FALSE(redPackets().isHaveSub) << "and can be submitted again";
    // The game goes on; nothing sends the withdrawal again by itself, and the balance is asked for.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
    }
    EXPECT_EQ(proxy_.RequestsTo(kWithdrawalPath), 1);
    const Held applied = HeldFor(player);
    EXPECT_EQ(applied.withdrawals, 1) << "the server took it";
    const auto shown = [&] { return static_cast<server::Fen>(std::lround(redPackets().playerMoney * 100)); };
    EXPECT_EQ(shown(), applied.balance) << "the balance shown is the server's";

    // The player tries again: the same withdrawal, taken once however often its answer is lost.
    Tap(kLayer + std::string("FillInfo/Window/Submit"));
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
    }
    EXPECT_EQ(proxy_.RequestsTo(kWithdrawalPath), 2);
    const Held held = HeldFor(player);
    EXPECT_EQ(held.withdrawals, 1) << "one order";
    EXPECT_EQ(held.balance, kStartBalanceFen - held.withdrawn) << "taken once";
    EXPECT_EQ(shown(), held.balance) << "the balance shown is the server's";

    // The next start shows what the server holds.
    MakeEngine();
    StartGame();
    EXPECT_EQ(redPackets().playerId, player);
    EXPECT_NEAR(redPackets().playerMoney, static_cast<double>(held.balance) / server::kFenPerYuan, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Faults, AWithdrawalWhoseAnswerIsLost,
                         ::testing::Values(Fault::Reset, Fault::Silent, Fault::Garbage),
                         [](const ::testing::TestParamInfo<Fault>& fault) {
                             return support::FaultName(fault.param);
                         });

}  // namespace
