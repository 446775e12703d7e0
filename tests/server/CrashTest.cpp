// A server killed at any moment keeps every answer it gave: what a player was told is in the
// database after a restart, and the money adds up.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "server/dashboard/DashboardData.h"

namespace server {
namespace {

using harness::kTestPacketFen;
using harness::ServerProcess;
using harness::TempDir;
using nlohmann::json;

constexpr int kWriters = 8;
constexpr int kKills = 3;
/// No writer goes on longer than this in one round.
constexpr int kMostRequests = 400;

Fen FenOf(const json& yuan) {
    return static_cast<Fen>(std::llround(yuan.get<double>() * kFenPerYuan));
}

TEST(CrashTest, AKilledServerKeepsEveryBalanceItAnswered) {
    TempDir dir;
    const Settings settings = harness::TestSettings(dir.path());
    std::vector<Fen> told(kWriters, 0);  // the last balance each player was answered
    std::mt19937 random(11);
    for (int round = 0; round < kKills; ++round) {
        ServerProcess server(settings);
        std::vector<std::thread> writers;
        std::atomic<int> answered{0};
        std::atomic<int> ended{0};
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                struct Ended {
                    std::atomic<int>& count;
                    ~Ended() { ++count; }
                } end{ended};
                harness::GameClient game(server.port(), "udid-crash-" + std::to_string(w));
                const json login = {{"deviceudid", game.udid()}};
                if (!game.Post("login", login.dump())) {
                    return;
                }
                for (int i = 0; i < kMostRequests; ++i) {
                    const httplib::Result asked = game.Post("look/ad/v2", "{}");
                    const httplib::Result opened = game.Post("cash/v2", "{}");
                    if (!asked || !opened) {
                        return;  // killed
                    }
                    told[static_cast<std::size_t>(w)] = FenOf(json::parse(opened->body)["sumCash"]);
                    ++answered;
                }
            });
        }
        // Killed once the writers are well under way.
        while (answered < 40 * kWriters && ended < kWriters) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 60)(random)));
        server.Kill();
        for (std::thread& writer : writers) {
            writer.join();
        }
    }

    ServerProcess restarted(settings);
    Fen balances = 0;
    for (int w = 0; w < kWriters; ++w) {
        harness::GameClient game(restarted.port(), "udid-crash-" + std::to_string(w));
        const Fen held = FenOf(game.Login()["sumCash"]);
        const Fen answered = told[static_cast<std::size_t>(w)];
        // The open whose answer the kill cut off may have been applied: at most one packet more.
        EXPECT_GE(held, answered) << "player " << w << " lost an answered open";
        EXPECT_LE(held, answered + kTestPacketFen) << "player " << w;
        balances += held;
    }
    EXPECT_TRUE(restarted.Stop());
    const DashboardTotals totals = harness::StoredTotals(settings);
    EXPECT_EQ(totals.openedFen, balances);
    EXPECT_EQ(totals.balancesFen, balances);
}

}  // namespace
}  // namespace server
